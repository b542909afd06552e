#include "betting/Links.h"

#include <gtest/gtest.h>

namespace sv {
namespace {

class FakeOpener : public UrlOpener {
 public:
  bool openUrl(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<std::string> opened;
};

TEST(Links, OpenLinkHandsOverTheConfiguredAddress) {
  FakeOpener opener;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(OpenLink(i, opener));
  EXPECT_FALSE(OpenLink(5, opener));
  EXPECT_FALSE(OpenLink(-1, opener));
  ASSERT_EQ(opener.opened.size(), 5u);
  EXPECT_EQ(opener.opened[0], "https://www.jra.go.jp/");
  EXPECT_EQ(opener.opened[4].rfind("mailto:", 0), 0u);
  for (const auto& a : opener.opened) EXPECT_TRUE(isOpenableAddress(a)) << a;
}

TEST(Links, OnlyWebAndMailAddressesAreOpenable) {
  EXPECT_TRUE(isOpenableAddress("HTTPS://example.jp/a?b=c"));
  EXPECT_TRUE(isOpenableAddress("mailto:someone@example.jp"));
  EXPECT_FALSE(isOpenableAddress("file:///etc/passwd"));
  EXPECT_FALSE(isOpenableAddress("/usr/bin/xterm"));
  EXPECT_FALSE(isOpenableAddress("--help"));
  EXPECT_FALSE(isOpenableAddress("https://example.jp/\nx"));
  SystemUrlOpener system;
  EXPECT_FALSE(system.openUrl("javascript:alert(1)"));
}

}  // namespace
}  // namespace sv
