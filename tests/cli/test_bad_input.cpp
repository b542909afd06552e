// Bad input on the command line: exit status 2 and one line naming the
// command and what is wrong, never an empty listing with status 0.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliRun.h"
#include "tavdata/sample/DemoWorld.h"

namespace fs = std::filesystem;
using svtest::cli;
using svtest::shq;

namespace {

struct BadInput {
  const char* arguments;  // {P} = the profile, {K} = the meeting key, {N} = races of the meeting + 1
  const char* says;       // part of the message
};

std::string expand(std::string text, const std::string& profile, const std::string& key, int races) {
  auto put = [&](const std::string& mark, const std::string& value) {
    for (std::size_t p; (p = text.find(mark)) != std::string::npos;) text.replace(p, mark.size(), value);
  };
  put("{P}", profile);
  put("{K}", key);
  put("{N}", std::to_string(races + 1));
  return text;
}

TEST(BadInput, ExitsWithStatusTwoAndOneLine) {
  const fs::path root = fs::path(testing::TempDir()) / "cli_bad_input";
  fs::remove_all(root);
  for (const char* sub : {"s", "profile", "den", "sei"}) fs::create_directories(root / sub);
  ASSERT_EQ(cli("sample --out " + shq((root / "s").string()) + " --days 1 --seed 3"), 0);
  const std::string profile = shq((root / "profile").string());
  ASSERT_EQ(cli("config --profile " + profile + " " + shq("DenDir=" + (root / "den").string() + "/") + " " +
                shq("SeiDir=" + (root / "sei").string() + "/")),
            0);
  ASSERT_EQ(cli("unpack --profile " + profile + " " + shq((root / "s" / "h020105.lzh").string()) + " " +
                shq((root / "s" / "i020105.lzh").string())),
            0);
  sv::demo::DemoOptions options;
  options.days = 1;
  options.seed = 3;
  const auto world = sv::demo::generateDemoWorld(options);
  const auto& meeting = world.days[0].meetings[0];
  const std::string key = meeting.meetingKey();
  const int races = static_cast<int>(meeting.races.size());
  ASSERT_EQ(cli("race --profile " + profile + " " + shq(key) + " " + std::to_string(races)), 0);
  ASSERT_EQ(cli("result --profile " + profile + " " + shq(key) + " " + std::to_string(races)), 0);

  const std::string missing = shq((root / "no-such-profile").string());
  const BadInput cases[] = {
      {"race --profile {P} {K} {N}", "has races 1 to"},
      {"result --profile {P} {K} {N}", "has results of races 1 to"},
      {"race --profile {P} {K} 0", "race from 1"},
      {"meetings --profile {P} 02", "year of four digits"},
      {"plan --budget abc --mode stakes", "not an amount"},
      {"plan --budget 12x --mode return", "not an amount"},
      {"plan --budget , --mode return", "not an amount"},
      {"predict --profile {P} {K} --kind other", "unknown --kind"},
      {"score --profile {P} {K} --kind other", "unknown --kind"},
      {"meetings --profile {M} 2002", "does not exist"},
      {"races --profile {M} {K}", "does not exist"},
      {"race --profile {M} {K} 1", "does not exist"},
      {"result --profile {M} {K} 1", "does not exist"},
      {"predict --profile {M} {K}", "does not exist"},
      {"score --profile {M} {K}", "does not exist"},
      {"pnl --profile {M} 2002/01/05", "does not exist"},
      {"betfile --profile {M} --date 2002/01/05", "does not exist"},
      {"unpack --profile {M} a.lzh", "does not exist"},
      {"config --profile {M}", "does not exist"},
  };
  for (const BadInput& c : cases) {
    std::string arguments = expand(c.arguments, profile, shq(key), races);
    for (std::size_t p; (p = arguments.find("{M}")) != std::string::npos;) arguments.replace(p, 3, missing);
    SCOPED_TRACE(arguments);
    std::string out, err;
    const std::string none;
    EXPECT_EQ(cli(arguments, &out, &none, &err), 2);
    EXPECT_EQ(out, "");
    const std::string command = arguments.substr(0, arguments.find(' '));
    EXPECT_EQ(err.rfind(command + ": ", 0), 0u) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
  }
  EXPECT_FALSE(fs::exists(root / "no-such-profile"));  // reading never creates it
}

}  // namespace
