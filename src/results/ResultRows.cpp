/*
 * Turns one race's result records into display rows. loadResultRace reads the race's header record
 * from ".se1" and its runners from ".se2", finding the runners through the per-race runner index.
 * payoutRows and runnerRows then build the payout and runner rows from those records, and
 * sortRowsGeneric orders runner rows the way the grid sorts. resultRecordOfRace maps a race number
 * to its record in the header file.
 */
#include "results/ResultRows.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/FileIo.h"
#include "core/text/Utf8.h"
#include "results/records/RecordText.h"
#include "tavdata/records/RecordFile.h"

namespace sv {

namespace {

void addIfPaid(std::vector<PayoutRow>& rows, const char* group, std::string numbers, std::string popularity,
               std::string payout) {
  // Only an empty payout text skips a slot. Quinella and wide payouts are trimmed first, so for
  // those a slot holding only spaces is also skipped.
  if (payout.empty()) return;
  rows.push_back({group, std::move(numbers), std::move(popularity), std::move(payout)});
}

// A placing or order at the line: a number for a normal run, the text otherwise.
std::string placingCell(const tavSei2& r, const std::string& text) {
  // A run with no irregularity code shows the plain number; otherwise the stored text is kept as
  // it is.
  return r.SeiIjoCode().empty() ? rec::plainNum(text) : text;
}

// The value of a cell that reads wholly as a number.
bool numericCell(const std::string& cell, double& value) {
  std::string t = trim(cell);
  if (t.empty()) return false;
  char* end = nullptr;
  value = std::strtod(t.c_str(), &end);
  // strtod must consume the whole trimmed text: "12" gives 12 and "1.5" gives 1.5, while "3a" and
  // "" are not numeric.
  return end == t.c_str() + t.size();
}

}  // namespace

std::vector<PayoutRow> payoutRows(const tavSei1& h) {
  std::vector<PayoutRow> rows;
  for (int i = 1; i <= tavSei1::kTanSlots; ++i) addIfPaid(rows, "単勝", h.Tan(i), "", h.TanHaito(i));
  for (int i = 1; i <= tavSei1::kFukSlots; ++i) addIfPaid(rows, "複勝", h.Fuk(i), "", h.FukHaito(i));
  for (int i = 1; i <= tavSei1::kWakSlots; ++i)
    addIfPaid(rows, "枠連", h.WakRen(i), rec::plainNum(h.WakNinki(i)), h.WakHaito(i));
  for (int i = 1; i <= tavSei1::kUmaSlots; ++i)
    addIfPaid(rows, "馬連", h.UmaRen(i), rec::plainNum(h.UmaNinki(i)), trim(h.UmaHaito(i)));
  for (int i = 1; i <= tavSei1::kWideSlots; ++i)
    addIfPaid(rows, "ﾜｲﾄﾞ", h.WideRen(i), rec::plainNum(h.WideNinki(i)), trim(h.WideHaito(i)));
  return rows;
}

RunnerRow runnerRow(const tavSei2& r) {
  return {rec::plainNum(r.Wak()),
          rec::plainNum(r.Uma()),
          r.Bamei(),
          r.Kisi(),
          r.Kinryo(),
          r.ChokRyaku(),
          r.Batai(),
          r.Zogen(),
          rec::plainNum(r.SeiNinki()),
          r.SeiOdds(),
          placingCell(r, r.SeiKakutei()),
          placingCell(r, r.SeiNyusen()),
          r.SeiTime(),
          r.SeiAgariZen() + "-" + r.SeiAgariKou(),
          r.SeiTukaNo(3),
          r.SeiTukaNo(4),
          r.SeiCorner(),
          r.Bamei()};
}

void sortRowsGeneric(std::vector<RunnerRow>& rows, int column) {
  if (column < 0 || column >= kRunnerColumns) return;
  std::stable_sort(rows.begin(), rows.end(), [column](const RunnerRow& a, const RunnerRow& b) {
    double va = 0, vb = 0;
    bool na = numericCell(a[column], va), nb = numericCell(b[column], vb);
    if (na && nb) return va < vb;
    // When exactly one cell is numeric, its row goes first. For example, cells "10", "2" and "x"
    // sort as 2, 10, x.
    if (na != nb) return na;
    return a[column] < b[column];
  });
}

std::vector<RunnerRow> runnerRows(const std::vector<tavSei2>& runners) {
  std::vector<RunnerRow> rows;
  rows.reserve(runners.size());
  for (const auto& r : runners) rows.push_back(runnerRow(r));
  // Sorting on the placing column turns file order into finishing order, and stable_sort keeps
  // file order among equal placings.
  sortRowsGeneric(rows, kPlacingColumn);
  return rows;
}

ResultRace loadResultRace(const std::string& resultFolder, const std::string& stem, int race) {
  ResultRace out;
  const std::string se1 = joinPath(resultFolder, stem + ".se1");
  const std::string se2 = joinPath(resultFolder, stem + ".se2");
  std::error_code ec;
  if (!std::filesystem::exists(se1, ec) || !std::filesystem::exists(se2, ec)) return out;
  out.filesFound = true;

  // A race the meeting does not have is named as such, not read as a blank record.
  const long long races = fixedRecordCount(se1, tavSei1::kRecordStride);
  // A race beyond the record count, such as race 13 when the file holds 12 records, is reported
  // with both numbers.
  if (race < 1 || race > races) {
    out.errors.add(ErrSubscript, std::string(errorDescription(ErrSubscript)) + " (race " +
                                     std::to_string(race) + "; the meeting has " + std::to_string(races) +
                                     ")");
    return out;
  }

  SeiRunnerIndex index = tavSei1::Sei_Tosu(se1);
  // Counts the runners of the races before this one, taken from index entry race - 1. With 30
  // runners before and a field of 16, this race's runners are records 31..46.
  const int before = seiRunnerEntry(index, race - 1).runners;

  // A header that cannot be read leaves the default header in place.
  if (auto h = tavSei1::read(se1, race)) out.header = std::move(*h);
  try {
    out.fieldSize = toInt16(out.header.Tosu());
  } catch (const RecordError& e) {
    out.errors.add(e.number(), e.what());
  }

  // The count is clamped to 0..kMaxRunners. A missing runner record is stored as an empty tavSei2,
  // so positions still follow the file's order.
  const int count = std::clamp(out.fieldSize, 0, kMaxRunners);
  for (int n = 1; n <= count; ++n) {
    auto r = tavSei2::read(se2, before + n);
    out.runners.push_back(r ? std::move(*r) : tavSei2());
  }
  return out;
}

int resultRecordOfRace(const std::string& resultFolder, const std::string& stem, int raceNo) {
  if (raceNo < 1) return 0;
  const SeiRunnerIndex index = tavSei1::Sei_Tosu(joinPath(resultFolder, stem + ".se1"));
  // Entry 0 of the index is skipped. The first entry whose raceNo matches gives the record number,
  // and the result is 0 when none matches.
  for (int k = 1; k < static_cast<int>(index.size()); ++k) {
    if (index[static_cast<std::size_t>(k)].raceNo == raceNo) return k;
  }
  return 0;
}

}  // namespace sv
