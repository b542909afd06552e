#pragma once
// Opens an address (web page, mailto:) with the desktop's default handler.
// Tests substitute a fake.
#include <string>

namespace sv {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Returns false when the address could not be handed over.
  virtual bool openUrl(const std::string& address) = 0;
};

// True for the schemes handed to the desktop: http:, https: and mailto:
// (case-insensitive), with no control characters in the address.
bool isOpenableAddress(const std::string& address);

// Hands the address to "xdg-open" as one argument (no shell involved); refuses
// addresses that isOpenableAddress rejects.
class SystemUrlOpener : public UrlOpener {
 public:
  bool openUrl(const std::string& address) override;
};

}  // namespace sv
