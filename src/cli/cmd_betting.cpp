// sorvanta-cli betfile / plan / pnl: the bet file, the stake plan and the
// profit-and-loss report without the windows.
#include <fstream>
#include <iostream>
#include <sstream>

#include "betting/BetFile.h"
#include "betting/BetList.h"
#include "betting/BetPlan.h"
#include "betting/ProfitLoss.h"
#include "cli/Command.h"
#include "core/Settings.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"

namespace {

// One bet line of the input: venue, race, bet type, number 1, number 2, odds,
// stake, other, separated by tabs.
struct BetLine {
  // readBetLines pads every line to at least 8 fields, so at(0) to at(7) are always in range.
  std::vector<std::string> fields;
  const std::string& at(std::size_t i) const { return fields[i]; }
};

// Checks only the byte structure: the lead byte fixes the length (0xxxxxxx 1, 110xxxxx 2, 1110xxxx
// 3, 11110xxx 4) and each following byte must be 10xxxxxx.
bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // For example 0xC3 0xA9: 0xC3 >> 5 is 6, so 2 bytes, and 0xA9 >> 6 is 2, so it passes.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A lead byte of another form, or a sequence cut off at the end of the text, makes the whole
    // text fail.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    }
    i += n;
  }
  return true;
}

// Bet lines from FILE (first positional after skip) or standard input; UTF-8,
// or CP932 when the text is not UTF-8. Blank lines are skipped.
bool readBetLines(const sv::cli::Args& args, std::size_t skip, std::vector<BetLine>& out) {
  std::string bytes;
  // With no FILE, or with FILE "-", the bets come from standard input.
  if (args.positional().size() > skip && args.positional()[skip] != "-") {
    std::ifstream in(args.positional()[skip], std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << args.positional()[skip] << "\n";
      return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  } else {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
  }
  // The choice is made once for the whole input: a single invalid byte sends all the text through
  // the CP932 conversion.
  std::string text = validUtf8(bytes) ? bytes : sv::cp932ToUtf8(bytes);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Removes the carriage return of CRLF line ends, so the last field holds no stray '\r'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (sv::trim(line).empty()) continue;
    BetLine bet{sv::split(line, "\t")};
    // Short lines get empty fields up to the eighth; fields beyond the eighth are kept but never
    // read.
    bet.fields.resize(std::max<std::size_t>(bet.fields.size(), 8));
    out.push_back(std::move(bet));
  }
  return true;
}

// Adds the lines to the list, each with its own stake (the default stake when
// the line has none). False when the list refused a line.
bool addBetLines(sv::BetList& list, const std::vector<BetLine>& lines, const std::string& defaultStake) {
  for (const BetLine& b : lines) {
    // The stake reaches the list through its default, so it is set again before each line; an
    // empty seventh field falls back to defaultStake.
    list.setDefaultStake(sv::trim(b.at(6)).empty() ? defaultStake : b.at(6));
    // Only the Full result stops the loop; any other result goes on to the next line.
    if (list.addKaime(b.at(0), b.at(1), b.at(2), b.at(3), b.at(4), b.at(5), b.at(7)) ==
        sv::BetList::AddResult::Full) {
      std::cerr << sv::kBetLimitMessage << "\n";
      return false;
    }
  }
  return true;
}

void printMessage(const sv::BetMessage& m) {
  std::string text = m.text;
  // CRLF line breaks in the message become plain line breaks for the terminal.
  for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, "\n");
  std::cerr << text << "\n";
}

// A budget in yen: digits, with or without thousands separators ("12,000").
bool validBudget(const std::string& text) {
  // "12,000" passes; ",500", "500," and anything longer than 15 characters fail.
  return !text.empty() && text.find_first_not_of("0123456789,") == std::string::npos && text[0] != ',' &&
         text.back() != ',' && text.size() <= 15;
}

int runBetFile(const sv::cli::Args& args) {
  auto date = args.value("--date");
  // The date is checked before the profile is touched, so a missing date gives status 2 without
  // reading anything.
  if (!date || !sv::parseBetDate(*date)) return sv::cli::badInput("betfile", "--date yyyy/mm/dd is required");
  std::string profile;
  // existingProfileFolder has already written its line; status 2 marks it as bad input.
  if (!sv::cli::existingProfileFolder(args, "betfile", profile)) return 2;
  sv::Settings s;
  if (!sv::cli::loadProfileSettings(profile, "betfile", s)) return 1;
  std::vector<BetLine> lines;
  if (!readBetLines(args, 0, lines)) return 1;
  sv::BetList list;
  // The profile's Money setting is the stake of any line that has none.
  if (!addBetLines(list, lines, s.Money)) return 1;
  sv::SaveBetFileResult saved = sv::saveBetFile(list, s.Dir[sv::DirSlot::PatBet], *date);
  // Printed before the status is looked at, so its message shows whatever the outcome.
  if (saved.message) printMessage(*saved.message);
  if (saved.status == sv::SaveBetFileResult::Status::EmptyList) {
    std::cerr << "betfile: no bets\n";
    return 1;
  }
  // Any other failed status reports itself only through the message printed above.
  if (saved.status != sv::SaveBetFileResult::Status::Saved) return 1;
  std::cout << saved.fileName << "\n";
  return 0;
}

int runPlan(const sv::cli::Args& args) {
  auto budget = args.value("--budget");
  std::string mode = args.valueOr("--mode", "stakes");
  if (!budget || (mode != "stakes" && mode != "return"))
    return sv::cli::badInput("plan", "--budget YEN --mode stakes|return are required");
  if (!validBudget(*budget))
    return sv::cli::badInput("plan", "the budget '" + *budget + "' is not an amount of yen (e.g. 10000)");
  std::vector<BetLine> lines;
  if (!readBetLines(args, 0, lines)) return 1;
  sv::BetList list;
  // An empty default stake leaves lines without a stake as they are; the plan computes the stakes.
  if (!addBetLines(list, lines, "")) return 1;
  // Every line is checked, so the plan covers them all.
  list.setAllChecked(true);
  sv::tPlan plan;
  const sv::PlanMode planMode = mode == "return" ? sv::PlanMode::EqualReturn : sv::PlanMode::EqualStakes;
  sv::tPlan::SonekiResult result = plan.Soneki(list, *budget, planMode);
  for (const auto& m : result.messages) printMessage(m);
  if (!result.computed) return 1;
  // One line per plan row, in row order; excluded rows print 0, so the output stays in step with
  // the input lines.
  for (const sv::PlanRow& r : result.rows) std::cout << (r.excluded ? 0 : r.stake) << "\n";
  return 0;
}

int runPnl(const sv::cli::Args& args) {
  if (args.positional().empty() || !sv::parseBetDate(args.positional()[0]))
    return sv::cli::badInput("pnl", "a date (yyyy/mm/dd or yyyy年mm月dd日) is required");
  const std::string date = args.positional()[0];
  std::string profile;
  if (!sv::cli::existingProfileFolder(args, "pnl", profile)) return 2;
  sv::Settings s;
  if (!sv::cli::loadProfileSettings(profile, "pnl", s)) return 1;
  sv::ProfitLoss pnl(s.Dir[sv::DirSlot::Pat], s.Dir[sv::DirSlot::Odds], s.PatType);
  // The PAT information must be loaded before CalcSoneki reads it.
  pnl.LoadPatInfo();
  sv::ProfitLossReport report = pnl.CalcSoneki(date);
  std::string text = report.text;
  // Only the printed copy loses its carriage returns; --save below writes report.text unchanged.
  for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, "\n");
  std::cout << text << "\n";
  // The error goes to standard error after the report, and the status stays 0.
  if (report.error) printMessage(*report.error);
  if (args.has("--save")) {
    std::string error;
    auto path = sv::SaveBetText(profile, date, report.text, &error);
    if (!path) {
      std::cerr << "pnl: cannot save the report: " << error << "\n";
      return 1;
    }
    std::cerr << "saved " << *path << "\n";
  }
  return 0;
}

}  // namespace

SV_CLI_COMMAND("betfile",
               "betfile --profile P --date yyyy/mm/dd [FILE] : write tab-separated bets (venue, race, type, "
               "number 1, number 2, odds, stake, other) as the day's next bet file",
               runBetFile);
SV_CLI_COMMAND(
    "plan",
    "plan --budget YEN --mode stakes|return [FILE] : planned stake of each bet line (equal stakes or "
    "equal return)",
    runPlan);
SV_CLI_COMMAND("pnl", "pnl --profile P DATE [--save] : profit-and-loss report of a day from the PAT bet logs",
               runPnl);
