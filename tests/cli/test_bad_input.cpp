// Bad input on the command line: exit status 2 and one line naming the
// command and what is wrong, never an empty listing with status 0.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "cli/CliRun.h"
#include "support/TempPath.h"
#include "tavdata/sample/DemoWorld.h"

namespace fs = std::filesystem;
using svtest::cli;
using svtest::shq;
using svtest::unreadableSettingsProfile;

namespace {

// One command line that must be refused, and a fragment its single error line must contain. A {M}
// mark, for a profile folder that does not exist, is replaced in the loop below rather than by
// expand.
struct BadInput {
  const char* arguments;  // {P} = the profile, {K} = the meeting key, {N} = races of the meeting + 1
  const char* says;       // part of the message
};

// Replaces every occurrence of each mark with its value as given, so callers pass the profile and
// key already shell-quoted. {N} becomes races + 1: for a meeting of 12 races, "{N}" turns into
// "13", one past the last race.
std::string expand(std::string text, const std::string& profile, const std::string& key, int races) {
  auto put = [&](const std::string& mark, const std::string& value) {
    // The search restarts from the start of the text after each replacement, so a value must not
    // contain the mark it replaces.
    for (std::size_t p; (p = text.find(mark)) != std::string::npos;) text.replace(p, mark.size(), value);
  };
  put("{P}", profile);
  put("{K}", key);
  put("{N}", std::to_string(races + 1));
  return text;
}

// A real profile is built first, so the out-of-range race numbers are checked against a meeting
// that exists rather than one that is missing.
TEST(BadInput, ExitsWithStatusTwoAndOneLine) {
  const fs::path root = svtest::freshTempFolder("cli_bad_input");
  // "s" receives the sample output, "profile" the settings, and "den" and "sei" are the folders
  // the profile's DenDir and SeiDir point to.
  for (const char* sub : {"s", "profile", "den", "sei"}) fs::create_directories(root / sub);
  ASSERT_EQ(cli("sample --out " + shq((root / "s").string()) + " --days 1 --seed 3"), 0);
  const std::string profile = shq((root / "profile").string());
  // The folder settings are given with a trailing slash.
  ASSERT_EQ(cli("config --profile " + profile + " " + shq("DenDir=" + (root / "den").string() + "/") + " " +
                shq("SeiDir=" + (root / "sei").string() + "/")),
            0);
  // Both sample archives are unpacked, so the race and result commands below can succeed on the
  // meeting's last race.
  ASSERT_EQ(cli("unpack --profile " + profile + " " + shq((root / "s" / "h020105.lzh").string()) + " " +
                shq((root / "s" / "i020105.lzh").string())),
            0);
  // The same days and seed as the sample command above, so the meeting key and race count match
  // the files just unpacked.
  sv::demo::DemoOptions options;
  options.days = 1;
  options.seed = 3;
  const auto world = sv::demo::generateDemoWorld(options);
  const auto& meeting = world.days[0].meetings[0];
  const std::string key = meeting.meetingKey();
  const int races = static_cast<int>(meeting.races.size());
  // The last race itself is accepted, so the refusal of races + 1 below is about the range alone.
  ASSERT_EQ(cli("race --profile " + profile + " " + shq(key) + " " + std::to_string(races)), 0);
  ASSERT_EQ(cli("result --profile " + profile + " " + shq(key) + " " + std::to_string(races)), 0);

  // A path under root that is never created; the check at the end confirms that no refused command
  // made it.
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
    // Only the key is quoted here; the profile was quoted when it was built.
    std::string arguments = expand(c.arguments, profile, shq(key), races);
    for (std::size_t p; (p = arguments.find("{M}")) != std::string::npos;) arguments.replace(p, 3, missing);
    SCOPED_TRACE(arguments);
    std::string out, err;
    // Every case runs with empty standard input.
    const std::string none;
    // Status 2 marks bad arguments, unlike the status 1 the unreadable-settings test expects.
    EXPECT_EQ(cli(arguments, &out, &none, &err), 2);
    EXPECT_EQ(out, "");
    // The command is the first word, so "race --profile ..." must give an error that starts with
    // "race: ".
    const std::string command = arguments.substr(0, arguments.find(' '));
    EXPECT_EQ(err.rfind(command + ": ", 0), 0u) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // The first newline must be the last byte: a single line that ends in a newline.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
  }
  EXPECT_FALSE(fs::exists(root / "no-such-profile"));  // reading never creates it
}

// Full paths of everything below root, gathered in a set so that two snapshots compare equal
// whatever order the iterator visits them in.
std::set<std::string> entriesUnder(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root)) names.insert(e.path().string());
  return names;
}

// A settings file that is there but cannot be read (a FIFO or a folder in its
// place) stops every command that reads the profile before it reads or writes
// anything else: its folders would otherwise be taken as empty.
TEST(BadInput, UnreadableSettingsFileStopsEveryCommandThatReadsTheProfile) {
  const fs::path root = svtest::freshTempFolder("cli_unreadable_settings");
  ASSERT_EQ(cli("sample --out " + shq((root / "s").string()) + " --days 1 --seed 3"), 0);
  const std::string archive = shq((root / "s" / "h020105.lzh").string());
  // One tab-separated bet line for betfile's standard input, so that betfile would have something
  // to write if it got past the settings.
  const std::string bets = "東京\t11\t単勝\t3\t\t4.5\t500\t\n";
  struct Case {
    const char* arguments;  // {P} = the profile, {A} = an archive
    // Null means the command gets empty standard input.
    const std::string* input;
  };
  const Case cases[] = {
      {"meetings --profile {P} 2002", nullptr},
      {"races --profile {P} 東京20020105", nullptr},
      {"race --profile {P} 東京20020105 1", nullptr},
      {"result --profile {P} 東京20020105 1", nullptr},
      {"predict --profile {P} 東京20020105", nullptr},
      {"score --profile {P} 東京20020105", nullptr},
      {"pnl --profile {P} 2002/01/05 --save", nullptr},
      {"betfile --profile {P} --date 2002/01/05", &bets},
      {"unpack --profile {P} {A}", nullptr},
  };
  // The commands run from this folder, so anything they wrote relative to the current folder would
  // land under root and show up in the snapshot.
  const fs::path work = root / "work";  // the commands' working folder
  fs::create_directories(work);
  // chdir changes the folder for the whole test process, so the old folder is put back at the end.
  const fs::path before = fs::current_path();
  ASSERT_EQ(::chdir(work.c_str()), 0);
  for (const char* kind : {"fifo", "folder"}) {
    // Makes a profile whose settings file is a FIFO or a folder, and returns that file's path; an
    // empty path means it could not be made.
    const fs::path file = unreadableSettingsProfile(root, kind);
    ASSERT_FALSE(file.empty()) << kind;
    const fs::path profile = file.parent_path();
    // The expected reason in the error line depends on what stands in place of the file.
    const std::string reason = std::string(kind) == "fifo" ? "not a regular file" : "Is a directory";
    // A snapshot taken once for each kind, after its profile exists. Every command of that kind
    // must leave it unchanged.
    const auto entries = entriesUnder(root);
    for (const Case& c : cases) {
      // These cases use no {K} or {N}, so the empty key and zero race count are never inserted.
      std::string arguments = expand(c.arguments, shq(profile.string()), "", 0);
      for (std::size_t p; (p = arguments.find("{A}")) != std::string::npos;) arguments.replace(p, 3, archive);
      SCOPED_TRACE(std::string(kind) + ": " + arguments);
      std::string out, err;
      const std::string none;
      // Status 1 here: the arguments are valid, but the profile cannot be read.
      EXPECT_EQ(cli(arguments, &out, c.input ? c.input : &none, &err), 1);
      EXPECT_EQ(out, "");
      const std::string command = arguments.substr(0, arguments.find(' '));
      // The line must begin with the command, "cannot read", the settings file's full path and the
      // reason.
      EXPECT_EQ(err.rfind(command + ": cannot read " + file.string() + ": " + reason, 0), 0u) << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
      EXPECT_EQ(entriesUnder(root), entries);            // nothing created, nothing moved
    }
  }
  ASSERT_EQ(::chdir(before.c_str()), 0);
}

}  // namespace
