// The settings and betting commands from the command line, on a temporary profile.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "cli/CliRun.h"
#include "core/FileIo.h"
#include "support/TempPath.h"

namespace fs = std::filesystem;
using svtest::cli;
using svtest::lines;
using svtest::shq;
using svtest::unreadableSettingsProfile;

namespace {

// A new, empty temporary folder under the given name.
fs::path freshFolder(const std::string& name) {
  return svtest::freshTempFolder(name);
}

// Keeps only the digits, so "1,200円" gives 1200. A minus sign is dropped too ("-300" gives 300),
// and text without digits gives 0; callers that need the sign parse it themselves.
long long yen(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? 0 : std::stoll(digits);
}

// The profit-and-loss report adds up: each ticket's subtotal is the sum of its
// listed stakes and its paid-back amount the sum of its hits; each balance
// follows from the one before; the summary adds the tickets up and ends on the
// last balance.
void expectReportAddsUp(const std::string& report) {
  // A bet line: its stake, ○, and for a hit 的中 with the payout per 100 yen in group 3.
  const std::regex entry("([0-9,]+) ○ (的中 *([0-9,]+)円)?$");
  // A ticket's closing line: stake subtotal, paid back, and the balance after it.
  const std::regex closing("^小計 *([0-9,]+)円 *払戻 *([0-9,]+)円 *残高 *([0-9,]+)円$");
  // The summary line: total bought, total paid back, and the signed profit.
  const std::regex bought("^購入 *([0-9,]+)円 *回収 *([0-9,]+)円 *収支 *(-?[0-9,]+)円$");
  const std::regex computed("収支計算残高 *([0-9,]+)円$");
  // A balance of -1 means no ticket has closed yet, so the first closing line only sets the
  // starting balance.
  long long lineStakes = 0, linePaid = 0, stakes = 0, paid = 0, balance = -1;
  int tickets = 0, hits = 0;
  bool summary = false;
  for (const std::string& line : lines(report)) {
    std::smatch m;
    if (std::regex_search(line, m, closing)) {
      SCOPED_TRACE(line);
      ++tickets;
      EXPECT_EQ(yen(m[1]), lineStakes);
      EXPECT_EQ(yen(m[2]), linePaid);
      if (balance >= 0) {
        // Worked example: a previous balance of 10,000, stakes of 500 and a payback of 1,200 must
        // give 10,700.
        EXPECT_EQ(yen(m[3]), balance - lineStakes + linePaid);
      }
      balance = yen(m[3]);
      stakes += lineStakes;
      paid += linePaid;
      // The per-ticket sums restart for the next ticket.
      lineStakes = linePaid = 0;
    } else if (std::regex_search(line, m, bought)) {
      SCOPED_TRACE(line);
      summary = true;
      EXPECT_EQ(yen(m[1]), stakes);
      EXPECT_EQ(yen(m[2]), paid);
      // The profit may be negative, so only the commas are stripped before parsing, which keeps
      // the sign yen() would drop.
      EXPECT_EQ(std::stoll(std::regex_replace(m[3].str(), std::regex(","), "")), paid - stakes);
    } else if (std::regex_search(line, m, computed)) {
      EXPECT_EQ(yen(m[1]), balance) << line;
    } else if (std::regex_search(line, m, entry)) {
      lineStakes += yen(m[1]);
      if (m[3].matched) {
        ++hits;
        // The payout is per 100 yen staked: a stake of 500 on a hit paying 230円 adds 500 / 100 *
        // 230 = 1,150.
        linePaid += yen(m[1]) / 100 * yen(m[3]);
      }
    }
  }
  // The demo day of seed 4 must give exactly three tickets, at least one of them a hit.
  EXPECT_EQ(tickets, 3);
  EXPECT_GT(hits, 0);
  EXPECT_TRUE(summary);
}

}  // namespace

TEST(ConfigCommand, SetsKeysThroughSaveAndPrintsThemInFileOrder) {
  const fs::path root = freshFolder("cli_config");
  const std::string profile = shq(root.string());
  // Money=0250 is expected to be stored as 250, and DenDir to gain a trailing slash.
  ASSERT_EQ(cli("config --profile " + profile + " DenDir=/data/den Money=0250 PatType=1"), 0);

  std::string out;
  ASSERT_EQ(cli("config --profile " + profile, &out), 0);
  auto printed = lines(out);
  // Index of the first printed line that starts with "key=", or -1 if none does.
  auto at = [&](const std::string& key) {
    for (std::size_t i = 0; i < printed.size(); ++i)
      if (printed[i].rfind(key + "=", 0) == 0) return static_cast<int>(i);
    return -1;
  };
  EXPECT_NE(std::find(printed.begin(), printed.end(), "DenDir=/data/den/"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Money=250"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "PatType=1"), printed.end());
  // Printing follows the file's order, not the order the keys were set in.
  EXPECT_LT(at("PatType"), at("LzhDir"));
  EXPECT_LT(at("LzhDir"), at("WaitA"));
  EXPECT_LT(at("frmMainTop"), at("WindowState"));
  EXPECT_EQ(at("PatNum"), -1);  // never printed
  EXPECT_EQ(at("PassWord"), -1);

  auto file = sv::readFileBytes(root / "Sorvantatav.ini");
  ASSERT_TRUE(file);
  // The file starts with a fixed title line and uses CRLF line ends.
  EXPECT_EQ(file->rfind("Sorvanta for TAV + PAT95\r\n", 0), 0u);
  // PatNum and PassWord are stored as empty keys in the file, though config never prints them.
  EXPECT_NE(file->find("\r\nPatNum=\r\nPassWord=\r\n"), std::string::npos);
  // The settings file is saved without read permission for the group.
  EXPECT_EQ(fs::status(root / "Sorvantatav.ini").permissions() & fs::perms::group_read, fs::perms::none);

  // An unknown key is refused as bad input.
  EXPECT_EQ(cli("config --profile " + profile + " NoSuchKey=1"), 2);
  // A value that cannot be stored in Shift-JIS is refused as bad input. The check below shows the
  // earlier DenDir is kept.
  EXPECT_EQ(cli("config --profile " + profile + " " + shq("DenDir=/home/josé/")),
            2);  // not storable in Shift-JIS
  ASSERT_EQ(cli("config --profile " + profile, &out), 0);
  EXPECT_NE(out.find("DenDir=/data/den/"), std::string::npos);  // unchanged
}

TEST(ConfigCommand, ASettingsFileThatCannotBeReadIsNeitherShownNorReplaced) {
  // A FIFO (which would block a plain open) and a folder in place of the file.
  const fs::path root = freshFolder("cli_config_unreadable");
  for (const char* kind : {"fifo", "folder"}) {
    const fs::path file = unreadableSettingsProfile(root, kind);
    ASSERT_FALSE(file.empty()) << kind;
    const fs::path profile = file.parent_path();
    // Both showing and setting fail with status 1.
    EXPECT_EQ(cli("config --profile " + shq(profile.string())), 1) << kind;
    EXPECT_EQ(cli("config --profile " + shq(profile.string()) + " WaitA=5"), 1) << kind;
    // Whatever stood in place of the file is still there, of the same kind.
    EXPECT_EQ(fs::is_fifo(file), std::string(kind) == "fifo");
    EXPECT_EQ(fs::is_directory(file), std::string(kind) == "folder");
  }
}

TEST(ConfigCommand, AReadOnlySettingsFileIsReportedAndKept) {
  const fs::path root = freshFolder("cli_config_read_only");
  const std::string profile = shq(root.string());
  ASSERT_EQ(cli("config --profile " + profile + " WaitA=3"), 0);
  const fs::path file = root / "Sorvantatav.ini";
  const auto before = sv::readFileBytes(file);
  ASSERT_TRUE(before);
  // Read permission only, for owner, group and others.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(file, readOnly, fs::perm_options::replace);

  std::string out, err;
  // The refusal prints nothing on standard output and one line on the error stream.
  EXPECT_EQ(cli("config --profile " + profile + " WaitA=5", &out, nullptr, &err), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "config: " + file.string() + " is read-only; it was not replaced\n");
  EXPECT_EQ(sv::readFileBytes(file), before);
  // Neither the bytes nor the permissions of the file are changed.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, readOnly);
  ASSERT_EQ(cli("config --profile " + profile, &out), 0);  // still shown
  EXPECT_NE(out.find("WaitA=3"), std::string::npos);
}

TEST(BettingCommands, BetFilesAreNumberedAndNeverOverwritten) {
  const fs::path root = freshFolder("cli_betfile");
  fs::create_directories(root / "bets");
  const std::string profile = shq((root / "profile").string());
  ASSERT_EQ(cli("config --profile " + profile + " " + shq("PatBet=" + (root / "bets").string())), 0);

  const std::string bets = "東京\t11\t馬連\t9\t3\t12.3\t500\t\n東京\t12\t単勝\t7\t\t2.1\t\t\n";
  std::string out;
  // The name is the date 2002/03/02 as 020302, followed by a two-digit serial: 01 for the first
  // file, then 02, so a second run never overwrites the first.
  ASSERT_EQ(cli("betfile --profile " + profile + " --date 2002/03/02", &out, &bets), 0);
  EXPECT_EQ(out, "02030201.bet\n");
  ASSERT_EQ(cli("betfile --profile " + profile + " --date 2002/03/02", &out, &bets), 0);
  EXPECT_EQ(out, "02030202.bet\n");
  auto first = sv::readFileBytes(root / "bets" / "02030201.bet");
  ASSERT_TRUE(first);
  // Bet files are written with CRLF line ends.
  EXPECT_NE(first->find("\r\n"), std::string::npos);
  // A date that cannot be parsed is bad input.
  EXPECT_EQ(cli("betfile --profile " + profile + " --date not-a-date", &out, &bets), 2);
}

TEST(BettingCommands, PlanSpreadsABudgetByEqualStakesOrEqualReturn) {
  const std::string bets = "東京\t1\t単勝\t1\t\t2.0\t\t\n東京\t1\t単勝\t2\t\t4.0\t\t\n";
  std::string out;
  // Equal return puts stakes in inverse proportion to the odds. With odds 2.0 and 4.0 and a budget
  // of 1,200, stakes of 800 and 400 both return 1,600.
  ASSERT_EQ(cli("plan --budget 1200 --mode return", &out, &bets), 0);
  EXPECT_EQ(out, "800\n400\n");
  // Equal stakes splits the budget evenly: 600 and 600.
  ASSERT_EQ(cli("plan --budget 1200 --mode stakes", &out, &bets), 0);
  EXPECT_EQ(out, "600\n600\n");
  // A missing --budget is bad input.
  EXPECT_EQ(cli("plan --mode return", &out, &bets), 2);
}

TEST(BettingCommands, ProfitAndLossOfTheDemoDaysLastDay) {
  const fs::path root = freshFolder("cli_pnl");
  ASSERT_EQ(cli("sample --out " + shq((root / "s").string()) + " --days 1 --seed 4"), 0);
  const std::string profile = shq((root / "profile").string());
  ASSERT_EQ(
      cli("config --profile " + profile + " " + shq("PatDir=" + (root / "s" / "pat" / "prog").string()) +
          " " + shq("OddsDir=" + (root / "s" / "pat" / "odds").string())),
      0);
  // The generated bet logs are of the last (here the only) race day: h<yymmdd>.lzh.
  std::string day;
  // The bet log is named "h", six date digits and ".lzh", 11 characters in all. "h020105.lzh"
  // becomes 2002/01/05.
  for (const auto& e : fs::directory_iterator(root / "s")) {
    std::string name = e.path().filename().string();
    if (name.size() == 11 && name[0] == 'h')
      day = "20" + name.substr(1, 2) + "/" + name.substr(3, 2) + "/" + name.substr(5, 2);
  }
  ASSERT_FALSE(day.empty());
  std::string out;
  ASSERT_EQ(cli("pnl --profile " + profile + " " + day, &out), 0);
  EXPECT_NE(out.find("受付番号0001"), std::string::npos);
  EXPECT_NE(out.find("銀行口座高"), std::string::npos);
  expectReportAddsUp(out);
  // A day without bets still succeeds, but lists no tickets.
  ASSERT_EQ(cli("pnl --profile " + profile + " 2099/01/01", &out), 0);
  EXPECT_EQ(out.find("受付番号"), std::string::npos);  // no bets that day
  EXPECT_EQ(cli("pnl --profile " + profile + " nonsense", &out), 2);
}

// The command list reads in an 80-column terminal: every command on a line of
// its own, what it does on indented lines below.
TEST(Help, ListsEveryCommandWithinEightyColumns) {
  std::string out;
  ASSERT_EQ(cli("--help", &out), 0);
  // Counts UTF-8 characters by skipping continuation bytes. Lead bytes E3 to E9 begin three-byte
  // characters, which are counted two columns wide, so "東京" (six bytes) counts 4.
  auto columns = [](const std::string& line) {
    int n = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      if ((c & 0xC0) == 0x80) continue;     // continuation byte
      n += c >= 0xE3 && c <= 0xE9 ? 2 : 1;  // kana and kanji are two columns wide
    }
    return n;
  };
  int commands = 0;
  bool inList = false;
  for (const std::string& line : lines(out)) {
    // The list starts at the "commands:" line and ends at the first blank line.
    if (line == "commands:") inList = true;
    if (!inList) continue;
    if (line.empty()) break;
    EXPECT_LE(columns(line), 80) << line;
    // Command lines are indented by exactly two spaces; their description lines by three or more.
    if (line.rfind("  ", 0) == 0 && line.rfind("   ", 0) != 0) ++commands;
  }
  EXPECT_GE(commands, 12);
  for (const char* name : {"  meetings --profile P YEAR\n", "  unpack --profile P"})
    EXPECT_NE(out.find(name), std::string::npos) << name;
}
