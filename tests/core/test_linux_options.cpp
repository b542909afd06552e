// The Linux-only options live in their own file; the settings file never sees them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/FileIo.h"
#include "core/LinuxOptions.h"
#include "core/Settings.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "sv-linuxopt-XXXXXX").string();
    path = mkdtemp(tmpl.data());
    path += "/";
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

TEST(LinuxOptions, DefaultsRoundTripAndTolerantReading) {
  Folder profile;
  EXPECT_EQ(loadLinuxOptions(profile.path), LinuxOptions{});
  EXPECT_EQ(LinuxOptions{}.Launcher, "wine");

  LinuxOptions o;
  o.Launcher = "/opt/wine prefix/bin/wine";  // blanks stay part of the one program path
  o.WinePrefix = "/home/u/.wine-pat";
  o.Link[1] = "https://example.jp/tav";
  ASSERT_EQ(saveLinuxOptions(profile.path, o), "");
  EXPECT_EQ(loadLinuxOptions(profile.path), o);
  EXPECT_FALSE(fs::exists(settingsFilePath(profile.path)));

  std::ofstream(linuxOptionsFilePath(profile.path))
      << "# note\r\nLauncher=\r\nLink9=x\r\nbogus\r\n WinePrefix = /p \r\n";
  const LinuxOptions read = loadLinuxOptions(profile.path);
  EXPECT_EQ(read.Launcher, "wine");  // blank keeps the default
  EXPECT_EQ(read.WinePrefix, "/p");
  EXPECT_EQ(read.Link, LinuxOptions{}.Link);
}

TEST(LinuxOptions, HelpAddressesMustBeWebPagesOrTheMailPage) {
  const struct {
    std::size_t index;
    const char* address;
    bool usable;
  } cases[] = {
      {1, "", true},  // empty keeps the built-in address
      {1, "https://tav.example/forum?x=1", true},
      {3, "HTTP://Example.jp", true},
      {1, "ftp://tav.example/", false},
      {2, "file:///etc/passwd", false},
      {3, "javascript:alert(1)", false},
      {1, "tav.example", false},
      {1, "https://", false},   // no host
      {1, "http:///path", false},
      {1, "https://tav.example/a b", false},
      {1, "https://tav.example/\nLauncher=/bin/sh", false},  // a line break would add a key
      {1, "https://tav.example/\t", false},
      {1, "https://tav.example/\x7f", false},
      {4, "mailto:support@example.jp", true},  // the mail page may start a mail
      {4, "MAILTO:nobody", false},
      {3, "mailto:support@example.jp", false},  // a web page may not
  };
  for (const auto& c : cases)
    EXPECT_EQ(linkAddressProblem(c.index, c.address).empty(), c.usable) << c.index << " " << c.address;
  EXPECT_NE(linkAddressProblem(2, "gopher://x").find("Link2"), std::string::npos);  // names the box
}

// A value with a line break would come back as other keys: nothing is written.
TEST(LinuxOptions, ValuesWithLineBreaksAreNotSaved) {
  Folder profile;
  LinuxOptions good;
  good.Link[1] = "https://tav.example/";
  ASSERT_EQ(saveLinuxOptions(profile.path, good), "");
  const std::string before = *readFileBytes(linuxOptionsFilePath(profile.path));
  for (auto poison : {&LinuxOptions::Launcher, &LinuxOptions::WinePrefix}) {
    LinuxOptions bad = good;
    bad.*poison = "x\nLauncher=/bin/sh";
    EXPECT_NE(saveLinuxOptions(profile.path, bad), "");
  }
  LinuxOptions bad = good;
  bad.Link[0] = "https://a.example/\r\nLink1=file:///";
  EXPECT_NE(saveLinuxOptions(profile.path, bad), "");
  EXPECT_EQ(*readFileBytes(linuxOptionsFilePath(profile.path)), before);
  EXPECT_EQ(loadLinuxOptions(profile.path), good);
}

}  // namespace
}  // namespace sv
