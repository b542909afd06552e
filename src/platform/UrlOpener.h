#pragma once
// Opens an address (web page, mailto:) with the desktop's default handler.
// The Qt implementation lives in platform/qt; tests substitute a fake.
#include <string>

namespace sv {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Returns false when the address could not be handed over.
  virtual bool openUrl(const std::string& address) = 0;
};

}  // namespace sv
