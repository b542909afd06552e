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

}  // namespace
}  // namespace sv
