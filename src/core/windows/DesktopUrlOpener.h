#pragma once
// Opens addresses with the desktop's default handler (browser, mail program).
#include "platform/UrlOpener.h"

namespace sv {

class DesktopUrlOpener : public UrlOpener {
 public:
  bool openUrl(const std::string& address) override;
};

}  // namespace sv
