// Unpacking TAV archives: routing by name, splitting into per-meeting files,
// unsafe names and dates, backup only after a good extraction.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>

#include "platform/LhaTestSupport.h"
#include "platform/lha/Lha.h"
#include "tavdata/unpack/ArchiveRouting.h"
#include "tavdata/unpack/Unpack.h"

namespace sv::unpack {
namespace {

using namespace sv::lhatest;

// A record line: racecourse code, four characters, meeting number, day, race
// number, date, then Shift-JIS filler (with 0x5C trail bytes) up to length.
std::string line(const std::string& course, const std::string& date, int race, std::size_t length) {
  // Course (2) + "0201" (4) + meeting (2) + day (2) + race (2) puts the eight-byte date at offsets
  // 12 to 19.
  std::string s = course + "0201" + "01" + "05" + (race < 10 ? "0" : "") + std::to_string(race) + date;
  const std::string filler = "\x83\x5C\x95\x5C ABC 123 ";  // ソ表 ABC 123
  while (s.size() < length) s += filler;
  // Cut to exactly length bytes, which may end inside a double-byte pair of the filler.
  s.resize(length);
  return s;
}

// Line lengths (without CR LF) of the per-meeting file kinds.
constexpr std::size_t kDe1 = 777, kDe2 = 741, kUma = 5164, kOds = 1502, kSe1 = 2754, kSe2 = 472;

// Every line, the last one included, ends in CR LF.
std::string joinCrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Lists only direct children by file name, so the set also shows anything written where it should
// not be.
std::set<std::string> entries(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

class UnpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"in", "den", "sei", "rtf", "stf", "pat", "scratch", "OldLzh"})
      fs::create_directory(root_ / d);
    // Slots 1 to 5 take the den, sei, rtf, stf and pat folders in that order, each with a trailing
    // slash; slot 0 is left unset.
    for (int i = 1; i <= 5; ++i)
      folders_.dirs[i] =
          (root_ / std::vector<const char*>{"", "den", "sei", "rtf", "stf", "pat"}[i]).string() + "/";
    folders_.backupFolder = (root_ / "OldLzh").string() + "/";
    folders_.scratchParent = (root_ / "scratch").string();
  }

  // Encodes the members as an LHA archive under "in" and returns its path.
  fs::path archive(const std::string& name, const std::vector<lha::Member>& members) {
    fs::path p = root_ / "in" / name;
    writeBytes(p, lha::encodeArchive(members));
    return p;
  }

  TempDir root_;
  UnpackFolders folders_;
};

TEST(ArchiveRouting, NameSelectsFolder) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {{"h020105.lzh", 1},
                                                                         {"H020105.LZH", 1},
                                                                         {"b020105.lzh", 1},
                                                                         {"i020105.lzh", 2},
                                                                         {"a020105.lzh", 2},
                                                                         {"K020105.Lzh", 2},
                                                                         {"j020105.lzh", 3},
                                                                         {"lb020105.lzh", 4},
                                                                         {"MB020105.LZH", 4},
                                                                         {"d020105.lzh", 5},
                                                                         {"e020105.lzh", 5},
                                                                         {"x.lzh", {}},
                                                                         {"h020105.zip", {}},
                                                                         {"l020105.lzh", {}},
                                                                         {"m020105.lzh", {}},
                                                                         {"lb020105.txt", {}},
                                                                         {"", {}}};
  // The first letter picks the slot whatever its case: h and b give 1; i, a and k give 2; j gives
  // 3; d and e give 5. An l or m gives 4 only when followed by b, and any other extension gives
  // nothing.
  for (const auto& [name, dir] : cases) EXPECT_EQ(archiveTargetDir(name), dir) << name;
}

TEST(UnpackLines, SplitOnCrLfKeepsRawBytesAndDropsOnlyAnEmptyFinalLine) {
  EXPECT_EQ(splitCrLf("a\r\nb"), (std::vector<std::string_view>{"a", "b"}));
  // The empty line between a and b is kept, but nothing is returned after b.
  EXPECT_EQ(splitCrLf("a\r\n\r\nb\r\n\r\n"), (std::vector<std::string_view>{"a", "", "b"}));
  // A bare LF does not end a line.
  EXPECT_EQ(splitCrLf("x\ny\r\n"), (std::vector<std::string_view>{"x\ny"}));
  EXPECT_EQ(meetingFileName(line("04", "20020105", 1, 40), ".de1"), "東京20020105.de1");
  // A slash, a parent path, a space in the date, or a line cut before the date's last byte each
  // give an empty name.
  for (const char* bad : {"2002010/", "../../x", "2002 105", "20020105"}) {
    std::string l = line("04", bad, 1, 40);
    if (std::string(bad) == "20020105") l.resize(19);  // too short to hold the date
    EXPECT_EQ(meetingFileName(l, ".de1"), "") << bad;
  }
}

TEST_F(UnpackTest, RaceCardArchiveWithTwoMeetingsGivesExactPerMeetingFiles) {
  std::vector<std::string> den1, den2, uma;
  for (int r = 1; r <= 3; ++r) den1.push_back(line("05", "20020105", r, 777));
  for (int r = 1; r <= 2; ++r) den1.push_back(line("08", "20020106", r, 777));
  for (int n = 0; n < 4; ++n) den2.push_back(line("05", "20020105", 1, kDe2));
  for (int n = 0; n < 3; ++n) den2.push_back(line("08", "20020106", 1, kDe2));
  // Horse lines carry no meeting of their own ("99" and a 1999 date). The expectations show them
  // split by the entry counts: the first four go to the 中山 file and the last three to 札幌.
  for (int n = 0; n < 7; ++n) uma.push_back(line("99", "19990101", n, kUma));
  // Known files in another order and case, and an unknown file first.
  fs::path a = archive("h020105.lzh", {{"readme.txt", "hello", 0},
                                       {"TAV_UMA.KD2", joinCrLf(uma), 0},
                                       {"tav_den2.kd2", joinCrLf(den2), 0},
                                       {"Tav_Den1.kd2", joinCrLf(den1), 0}});
  std::vector<std::string> progressFiles;
  // The callback records each reported member name; done and total are unused here.
  UnpackResult r = UnpackArchive(a, false, folders_,
                                 [&](std::string_view f, int, int total) { progressFiles.emplace_back(f); });
  ASSERT_EQ(r.message(), "");
  // Progress names are lower-cased and come in a fixed order, and the unknown readme is not
  // reported.
  EXPECT_EQ(progressFiles, (std::vector<std::string>{"tav_den1.kd2", "tav_den2.kd2", "tav_uma.kd2"}));

  const fs::path den = root_ / "den";
  EXPECT_EQ(entries(den),
            (std::set<std::string>{"中山20020105.de1", "中山20020105.de2", "中山20020105.uma",
                                   "札幌20020106.de1", "札幌20020106.de2", "札幌20020106.uma"}));
  // Each size is lines × 779: 777-byte lines plus CR LF.
  EXPECT_EQ(fs::file_size(den / "中山20020105.de1"), 3u * 779);
  EXPECT_EQ(fs::file_size(den / "札幌20020106.de1"), 2u * 779);
  EXPECT_EQ(fs::file_size(den / "中山20020105.de2"), 4u * 743);
  EXPECT_EQ(fs::file_size(den / "札幌20020106.de2"), 3u * 743);  // the last runner is kept
  EXPECT_EQ(readBytes(den / "中山20020105.de1"), joinCrLf({den1[0], den1[1], den1[2]}));
  EXPECT_EQ(readBytes(den / "中山20020105.uma"), joinCrLf({uma[0], uma[1], uma[2], uma[3]}));
  EXPECT_EQ(readBytes(den / "札幌20020106.uma"), joinCrLf({uma[4], uma[5], uma[6]}));
  // The scratch folder is empty again after a good run.
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
  EXPECT_TRUE(fs::exists(a));  // no backup asked
}

TEST_F(UnpackTest, ResultArchiveHandlesEveryKnownFileAndAppendsARecurringMeeting) {
  // a1 and a2 share 東京 but are separated by b1, so the second is appended to the file the first
  // started.
  const std::string a1 = line("04", "20020105", 1, kSe1), b1 = line("05", "20020105", 1, kSe1),
                    a2 = line("04", "20020105", 2, kSe1);
  const std::string e1 = line("04", "20020105", 1, kSe2), f1 = line("05", "20020105", 1, kSe2);
  // The extra CR LF on tav_sei1.kd2 adds an empty final line, which is dropped; tav_syu.kd2 writes
  // nothing into the result folder.
  fs::path a = archive("i020105.lzh", {{"tav_sei2.kd2", joinCrLf({e1, f1}), 0},
                                       {"tav_syu.kd2", "ignored\r\n", 0},
                                       {"TAV_SEI1.KD2", joinCrLf({a1, b1, a2}) + "\r\n", 0}});
  UnpackResult r = UnpackArchive(a, false, folders_);
  ASSERT_EQ(r.message(), "");
  const fs::path sei = root_ / "sei";
  EXPECT_EQ(readBytes(sei / "東京20020105.se1"), joinCrLf({a1, a2}));
  EXPECT_EQ(readBytes(sei / "中山20020105.se1"), joinCrLf({b1}));
  EXPECT_EQ(readBytes(sei / "東京20020105.se2"), joinCrLf({e1}));
  // Four files: a .se1 and a .se2 for each meeting.
  EXPECT_EQ(entries(sei).size(), 4u);
}

TEST_F(UnpackTest, EveryKnownFileIsHandledInNameOrderWhateverTheArchiveOrder) {
  const std::map<std::string, std::size_t> lengths = {{"tav_sei2.kd2", kSe2}, {"tav_sei1.kd2", kSe1},
                                                      {"tav_ods.kd2", kOds},  {"tav_uma.kd2", kUma},
                                                      {"tav_den2.kd2", kDe2}, {"tav_den1.kd2", kDe1}};
  std::vector<lha::Member> members;
  for (const char* name :
       {"tav_sei2.kd2", "tav_syu.kd2", "tav_sei1.kd2", "tav_ods.kd2", "tav_kyu.kd2", "tav_kod.kd2",
        "tav_kis.kd2", "tav_ket.kd2", "tav_uma.kd2", "tav_den2.kd2", "tav_den1.kd2"}) {
    auto length = lengths.find(name);
    // Members with no known length get one 50-byte line.
    members.push_back(
        {name, joinCrLf({line("04", "20020105", 1, length == lengths.end() ? 50 : length->second)}), 0});
  }
  fs::path a = archive("h020105.lzh", members);
  std::vector<std::string> order;
  UnpackResult r = UnpackArchive(a, false, folders_, [&](std::string_view f, int done, int total) {
    order.emplace_back(f);
    // Nine of the eleven members are reported; tav_syu.kd2 and tav_ket.kd2 are not counted.
    EXPECT_EQ(total, 9);
    // done is 0 for the first reported file.
    EXPECT_EQ(done + 1, static_cast<int>(order.size()));
  });
  ASSERT_EQ(r.message(), "");
  EXPECT_EQ(order, (std::vector<std::string>{"tav_den1.kd2", "tav_den2.kd2", "tav_uma.kd2", "tav_kis.kd2",
                                             "tav_kod.kd2", "tav_kyu.kd2", "tav_ods.kd2", "tav_sei1.kd2",
                                             "tav_sei2.kd2"}));
  std::set<std::string> expected;
  for (const char* ext : {".de1", ".de2", ".uma", ".kod", ".ods", ".se1", ".se2"})
    expected.insert("東京20020105" + std::string(ext));
  // tav_kis.kd2 and tav_kyu.kd2 become these fixed-name files rather than per-meeting ones, while
  // tav_kod.kd2 gives a .kod per meeting.
  expected.insert("Tav_Kisi.dat");
  expected.insert("Tav_Chok.dat");
  EXPECT_EQ(entries(root_ / "den"), expected);  // an "h" archive puts everything in the race card folder
}

TEST_F(UnpackTest, MasterFileReplacesTheOlderOne) {
  // An older jockey file that must be replaced in full.
  writeBytes(root_ / "stf" / "Tav_Kisi.dat", "old");
  // An "lb" name routes to slot 4, the stf folder.
  fs::path a =
      archive("lb020105.lzh", {{"tav_kis.kd2", "jockeys\r\n", 0}, {"tav_kyu.kd2", "trainers\r\n", 0}});
  UnpackResult r = UnpackArchive(a, true, folders_);
  ASSERT_EQ(r.message(), "");
  EXPECT_EQ(readBytes(root_ / "stf" / "Tav_Kisi.dat"), "jockeys\r\n");
  EXPECT_EQ(readBytes(root_ / "stf" / "Tav_Chok.dat"), "trainers\r\n");
  // With backup asked and a clean run, the archive moves to the backup folder under its own name.
  EXPECT_TRUE(r.movedToBackup);
  EXPECT_FALSE(fs::exists(a));
  EXPECT_TRUE(fs::exists(root_ / "OldLzh" / "lb020105.lzh"));
}

TEST_F(UnpackTest, LinesWithoutAValidDateAreSkippedCountedAndWriteNothingOutside) {
  const std::string good = line("04", "20020105", 1, kOds);
  // Two lines whose date field holds path characters, plus a line too short to hold a date.
  std::vector<std::string> lines = {good, line("04", "/../../x", 2, kOds), line("04", "2002010\\", 3, kOds),
                                    "short"};
  fs::path a = archive("j020105.lzh", {{"tav_ods.kd2", joinCrLf(lines), 0}});
  UnpackResult r = UnpackArchive(a, false, folders_);
  EXPECT_EQ(r.badDateLines, 3);
  // The good line is still written, but the skipped lines turn the result into an error.
  EXPECT_EQ(r.message(), "ERR 75 Path/File access error (3 line(s) without a valid date skipped)");
  EXPECT_EQ(entries(root_ / "rtf"), std::set<std::string>{"東京20020105.ods"});
  // No folder appeared next to the set-up ones, so no path left its target folder.
  EXPECT_EQ(entries(root_.path()),
            (std::set<std::string>{"in", "den", "sei", "rtf", "stf", "pat", "scratch", "OldLzh"}));
}

TEST_F(UnpackTest, UnsafeMemberNamesAreRefusedAndTheArchiveIsNotBackedUp) {
  // A parent path, an absolute path and a backslash parent path are each refused by name.
  fs::path a = archive("h020105.lzh", {{"../evil.kd2", "x", 0},
                                       {"/abs.kd2", "x", 0},
                                       {"..\\tav_den1.kd2", "x", 0},
                                       {"tav_den1.kd2", joinCrLf({line("04", "20020105", 1, 777)}), 0}});
  // Backup is asked, but the refused members keep the archive where it is.
  UnpackResult r = UnpackArchive(a, true, folders_);
  EXPECT_EQ(r.message().rfind("ERR 75 ", 0), 0u) << r.message();
  EXPECT_FALSE(r.movedToBackup);
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::is_empty(root_ / "OldLzh"));
  EXPECT_EQ(entries(root_ / "den"),
            std::set<std::string>{"東京20020105.de1"});  // the safe member is still used
  EXPECT_EQ(entries(root_.path()),
            (std::set<std::string>{"in", "den", "sei", "rtf", "stf", "pat", "scratch", "OldLzh"}));
  EXPECT_EQ(entries(root_ / "in"), std::set<std::string>{"h020105.lzh"});
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
}

TEST_F(UnpackTest, FailedExtractionIsReportedAndNotMovedToBackup) {
  std::string bytes = lha::encodeArchive({{"tav_den1.kd2", joinCrLf({line("04", "20020105", 1, 777)}), 0}});
  // The archive cut by 40 bytes and plain text both fail to extract.
  const std::map<std::string, std::string> cases = {{"truncated", bytes.substr(0, bytes.size() - 40)},
                                                    {"not an archive", "garbage"}};
  for (const auto& [what, content] : cases) {
    fs::path a = root_ / "in" / "h020105.lzh";
    writeBytes(a, content);
    UnpackResult r = UnpackArchive(a, true, folders_);
    EXPECT_EQ(r.message().rfind("ERR 75 ", 0), 0u) << what << ": " << r.message();
    EXPECT_FALSE(r.movedToBackup) << what;
    // The archive is left byte for byte as it was.
    EXPECT_EQ(readBytes(a), content) << what;
    EXPECT_TRUE(fs::is_empty(root_ / "OldLzh")) << what;
    EXPECT_TRUE(fs::is_empty(root_ / "scratch")) << what;
  }
}

TEST_F(UnpackTest, MissingIgnoredAndFolderlessArchives) {
  UnpackResult missing = UnpackArchive(root_ / "in" / "h999999.lzh", true, folders_);
  // A missing archive gives the short "File Err" message, not an ERR code.
  EXPECT_EQ(missing.message(), "File Err");

  fs::path x = archive("x.lzh", {{"tav_den1.kd2", joinCrLf({line("04", "20020105", 1, 777)}), 0}});
  UnpackResult ignored = UnpackArchive(x, true, folders_);
  // A name that routes nowhere is ignored without an error and left in place.
  EXPECT_EQ(ignored.outcome, UnpackOutcome::Ignored);
  EXPECT_EQ(ignored.message(), "");
  EXPECT_TRUE(fs::exists(x));
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));

  // No race-card folder set: nothing is written in the working folder, the error is reported.
  folders_.dirs[1] = "";
  fs::path h = archive("h020105.lzh", {{"tav_den1.kd2", joinCrLf({line("04", "20020105", 1, 777)}), 0}});
  UnpackResult noFolder = UnpackArchive(h, false, folders_);
  EXPECT_EQ(noFolder.message().rfind("ERR 76 ", 0), 0u) << noFolder.message();
  // Checked in the current working folder, where an empty folder string would resolve.
  EXPECT_FALSE(fs::exists("東京20020105.de1"));
}

// An older generation of a race card archive with two meetings, unpacked
// first; then a newer one that is damaged in some way.
class DamagedArchiveTest : public UnpackTest {
 protected:
  // Lines of the three race card files of one archive generation.
  struct Generation {
    std::vector<std::string> den1, den2, uma;
  };
  static Generation generation(char mark) {
    Generation g;
    // Header lines alternate between the two meetings, so den1[2] is race 2 of 中山.
    for (int r = 1; r <= 2; ++r) {
      g.den1.push_back(line("05", "20020105", r, kDe1));
      g.den1.push_back(line("08", "20020106", r, kDe1));
    }
    for (int n = 0; n < 6; ++n) {
      // The first three entry and horse lines belong to 中山 and the last three to 札幌.
      g.den2.push_back(line(n < 3 ? "05" : "08", n < 3 ? "20020105" : "20020106", 1, kDe2));
      g.uma.push_back(line("99", "19990101", n, kUma));
    }
    for (auto* lines : {&g.den1, &g.den2, &g.uma})
      for (auto& l : *lines) l.back() = mark;  // tells the generations apart
    return g;
  }
  static std::vector<lha::Member> members(const Generation& g) {
    return {{"tav_den1.kd2", joinCrLf(g.den1), 0},
            {"tav_den2.kd2", joinCrLf(g.den2), 0},
            {"tav_uma.kd2", joinCrLf(g.uma), 0}};
  }
  // Maps each file name in the race card folder to its bytes, so whole folder states can be
  // compared.
  std::map<std::string, std::string> denFiles() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(root_ / "den"))
      out[e.path().filename().string()] = readBytes(e.path());
    return out;
  }
  void SetUp() override {
    UnpackTest::SetUp();
    // The old generation is unpacked first, giving three files for each of the two meetings.
    ASSERT_EQ(UnpackArchive(archive("h020105.lzh", members(generation('o'))), false, folders_).message(), "");
    old_ = denFiles();
    ASSERT_EQ(old_.size(), 6u);
  }
  std::map<std::string, std::string> old_;
};

TEST_F(DamagedArchiveTest, AFailingMemberChangesNoMeetingAndItsErrorIsReported) {
  const Generation fresh = generation('n');
  // Stored without compression so the horse lines appear verbatim and can be found and damaged.
  const std::string stored = lha::encodeArchive(members(fresh), lha::Compression::Stored);
  const std::size_t umaData = stored.find(fresh.uma[0]);
  ASSERT_NE(umaData, std::string::npos);
  std::string flipped = stored;
  // Flips one bit 3000 bytes into the first 5164-byte horse line, leaving every size intact so
  // that only the CRC check can catch it.
  flipped[umaData + 3000] ^= 0x01;
  std::vector<lha::Member> noHorses = members(fresh), fewerHorses = members(fresh);
  noHorses.pop_back();
  // Five horse lines against six entry lines.
  fewerHorses[2].data = joinCrLf({fresh.uma.begin(), fresh.uma.end() - 1});

  struct Case {
    const char* what;
    std::string bytes;
    const char* cause;  // part of the message
  };
  // Cutting at umaData + 7000 ends inside the second horse line.
  const Case cases[] = {
      {"cut inside tav_uma.kd2", stored.substr(0, umaData + 7000), "tav_uma.kd2: Truncated"},
      {"CRC error in tav_uma.kd2", flipped, "tav_uma.kd2: LHa data CRC error"},
      {"no tav_uma.kd2", lha::encodeArchive(noHorses), "File not found: tav_uma.kd2"},
      {"one horse line short", lha::encodeArchive(fewerHorses), "different numbers of lines"},
  };
  for (const Case& c : cases) {
    const fs::path a = root_ / "in" / "h020105.lzh";
    writeBytes(a, c.bytes);
    // Backup is asked each time; a failure leaves the archive in place for the next case to
    // overwrite.
    UnpackResult r = UnpackArchive(a, true, folders_);
    EXPECT_NE(r.message().find(c.cause), std::string::npos) << c.what << ": " << r.message();
    // The whole folder must still equal the old generation, both meetings included.
    EXPECT_TRUE(denFiles() == old_) << c.what;
    // No file is reported as written.
    EXPECT_TRUE(r.written.empty()) << c.what;
    EXPECT_TRUE(fs::is_empty(root_ / "scratch")) << c.what;
  }
}

TEST_F(DamagedArchiveTest, ALineOfTheWrongLengthKeepsItsMeetingAndNamesIt) {
  struct Case {
    const char* what;
    std::function<void(Generation&)> damage;
  };
  // Every damaged line belongs to 中山: den1[2] is its race 2, den2[0] its first entry and uma[1]
  // its second horse. In the last case its two header lines joined by a bare LF read as one line
  // of the wrong length.
  const Case cases[] = {
      {"a race card line one byte short", [](Generation& g) { g.den1[2].pop_back(); }},
      {"a 20-byte entry line", [](Generation& g) { g.den2[0].resize(20); }},
      {"a horse line one byte long", [](Generation& g) { g.uma[1] += 'x'; }},
      {"LF line ends", [](Generation& g) { g.den1 = {g.den1[0] + "\n" + g.den1[2]}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Generation fresh = generation('n');
    c.damage(fresh);
    // Each case unpacks over the old generation without backup.
    UnpackResult r = UnpackArchive(archive("h020105.lzh", members(fresh)), false, folders_);
    EXPECT_EQ(r.wrongLengthLines, 1);
    // Only the meeting that owns the bad line is refused.
    EXPECT_EQ(r.refusedMeetings, std::vector<std::string>{"中山20020105"});
    EXPECT_NE(r.message().find("1 line(s) of the wrong length; meetings not updated: 中山20020105"),
              std::string::npos)
        << r.message();
    auto now = denFiles();
    for (const char* ext : {".de1", ".de2", ".uma"}) {
      const std::string kept = std::string("中山20020105") + ext, updated = std::string("札幌20020106") + ext;
      EXPECT_EQ(now[kept], old_[kept]) << kept;  // the whole meeting stays as it was
      EXPECT_NE(now[updated], old_[updated]) << updated;
      // Updated files hold whole records only: a multiple of 779, 743 or 5166 bytes for .de1, .de2
      // and .uma.
      EXPECT_EQ(now[updated].size() % (std::string(ext) == ".de1"   ? 779
                                       : ext == std::string(".de2") ? 743
                                                                    : 5166),
                0u);
    }
  }
}

TEST_F(UnpackTest, BombsAndDuplicateMembersWriteNothing) {
  // A member declaring more than any race-day file (its header says 100 MiB;
  // nothing is decoded), and a file name given twice.
  std::string bomb = lha::encodeArchive({{"tav_den1.kd2", joinCrLf({line("04", "20020105", 1, kDe1)}), 0},
                                         {"tav_uma.kd2", std::string(100, 'z'), 0}},
                                        lha::Compression::Stored);
  const std::size_t umaHeader = bomb.find("tav_uma.kd2");
  ASSERT_NE(umaHeader, std::string::npos);
  // The member header starts two bytes before the method id "-lh0-". Its declared size becomes 100
  // MiB (104857600 bytes), above the 64 MiB limit named in the message.
  setOriginalSize(bomb, bomb.rfind("-lh0-", umaHeader) - 2, 100u << 20);
  const fs::path a = root_ / "in" / "h020105.lzh";
  writeBytes(a, bomb);
  UnpackResult r = UnpackArchive(a, true, folders_);
  EXPECT_EQ(r.message().rfind("ERR 75 ", 0), 0u) << r.message();
  EXPECT_NE(r.message().find("tav_uma.kd2: 104857600 bytes, larger than 64 MiB"), std::string::npos)
      << r.message();
  // Not even the valid tav_den1.kd2 member is written.
  EXPECT_TRUE(fs::is_empty(root_ / "den"));
  EXPECT_TRUE(fs::exists(a));

  fs::path twice = archive("h020106.lzh", {{"tav_den1.kd2", joinCrLf({line("04", "20020105", 1, kDe1)}), 0},
                                           {"TAV_DEN1.KD2", joinCrLf({line("05", "20020105", 1, kDe1)}), 0}});
  UnpackResult d = UnpackArchive(twice, false, folders_);
  EXPECT_NE(d.message().find("given twice"), std::string::npos) << d.message();
  EXPECT_TRUE(fs::is_empty(root_ / "den"));
}

TEST_F(UnpackTest, ScratchFoldersOfKilledUnpacksAreRemoved) {
  // A child that exits at once and is reaped leaves a process id with no running process behind
  // it.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const fs::path scratch = root_ / "scratch";
  // The folder named with the dead id stands for an unpack that was killed, and the one named with
  // the parent id belongs to a running process.
  const fs::path stale = scratch / ("sorvanta-unpack-" + std::to_string(gone) + "-AbC123");
  const fs::path live = scratch / ("sorvanta-unpack-" + std::to_string(::getppid()) + "-AbC123");
  const fs::path other = scratch / "sorvanta-unpack-notours";
  for (const auto& d : {stale, live, other}) fs::create_directories(d / "sub");
  writeBytes(stale / "sub" / "tav_uma.kd2", "left behind");
  UnpackResult r = UnpackArchive(
      archive("h020105.lzh", {{"tav_den1.kd2", joinCrLf({line("04", "20020105", 1, kDe1)}), 0}}), false,
      folders_);
  EXPECT_EQ(r.message(), "");
  // Only the dead process's folder is removed; the live one and the one without a process id stay.
  EXPECT_EQ(entries(scratch), (std::set<std::string>{live.filename().string(), other.filename().string()}));
}

}  // namespace
}  // namespace sv::unpack
