/*
 * Checks which link indexes OpenLink will open, and which addresses count as openable. FakeOpener
 * records each address it is handed instead of launching anything, so the tests can compare
 * exactly what got through. Built in, only index 0 has an address. A configured LinkAddresses
 * table supplies the others, but only web and mail addresses are opened from it.
 */
#include "betting/Links.h"

#include <gtest/gtest.h>

namespace sv {
namespace {

// Always reports success, so any false result from OpenLink comes from its own checks and never
// from the opener.
class FakeOpener : public UrlOpener {
 public:
  bool openUrl(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<std::string> opened;
};

TEST(Links, OnlyKnownOrConfiguredAddressesOpen) {
  FakeOpener opener;
  // Built in: only the JRA page; the others have no address until configured.
  EXPECT_TRUE(OpenLink(0, opener));
  for (int i = 1; i < 5; ++i) {
    EXPECT_FALSE(linkAvailable(i)) << i;
    EXPECT_FALSE(OpenLink(i, opener)) << i;
  }
  // The built-in table must hold no placeholder address, so unconfigured links stay unavailable
  // rather than opening a dummy page.
  for (const OutsideLink& link : kOutsideLinks) EXPECT_EQ(link.address.find("example"), std::string_view::npos);
  EXPECT_FALSE(OpenLink(5, opener));
  EXPECT_FALSE(OpenLink(-1, opener));
  // Only the index 0 call reached the opener; each refused index, including 5 and -1, left no
  // trace.
  ASSERT_EQ(opener.opened, std::vector<std::string>{"https://www.jra.go.jp/"});

  LinkAddresses configured;
  configured[0] = "https://jra.example/";
  configured[1] = "https://tav.example/";
  configured[4] = "mailto:help@tav.example";
  configured[3] = "file:///etc/passwd";  // never opened, even when configured
  EXPECT_TRUE(OpenLink(0, opener, configured));
  EXPECT_TRUE(OpenLink(1, opener, configured));
  // Index 2 has neither a configured nor a built-in address, so it stays closed.
  EXPECT_FALSE(OpenLink(2, opener, configured));
  EXPECT_FALSE(OpenLink(3, opener, configured));
  EXPECT_TRUE(OpenLink(4, opener, configured));
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://www.jra.go.jp/", "https://jra.example/",
                                                     "https://tav.example/", "mailto:help@tav.example"}));
}

TEST(Links, OnlyWebAndMailAddressesAreOpenable) {
  EXPECT_TRUE(isOpenableAddress("HTTPS://example.jp/a?b=c"));
  EXPECT_TRUE(isOpenableAddress("mailto:someone@example.jp"));
  EXPECT_FALSE(isOpenableAddress("file:///etc/passwd"));
  EXPECT_FALSE(isOpenableAddress("/usr/bin/xterm"));
  EXPECT_FALSE(isOpenableAddress("--help"));
  EXPECT_FALSE(isOpenableAddress("https://example.jp/\nx"));
  SystemUrlOpener system;
  // The system opener refuses a javascript address on its own, so OpenLink's check is not the only
  // barrier.
  EXPECT_FALSE(system.openUrl("javascript:alert(1)"));
}

}  // namespace
}  // namespace sv
