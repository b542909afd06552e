#pragma once
// The rows of the results view of one race: the payout rows (every paying
// combination) and the runner rows in finishing order. The results window
// and the "result" command both show these.
#include <array>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Shared.h"
#include "results/records/TavSei1.h"
#include "results/records/TavSei2.h"

namespace sv {


struct PayoutRow {
  std::string group;       // "単勝", "複勝", "枠連", "馬連" or "ﾜｲﾄﾞ"
  std::string numbers;     // horse number, bracket pair or horse pair as stored
  std::string popularity;  // as a number; empty for win and place
  std::string payout;      // "#,##0"
  bool operator==(const PayoutRow&) const = default;
};

// Payout rows in the order win, place, bracket quinella, quinella, wide;
// slots without a payout are skipped. Every wide slot of the record is
// listed: dead heats pay more than six wide combinations.
std::vector<PayoutRow> payoutRows(const tavSei1& header);

// Columns of a runner row: bracket, horse, name, jockey, weight carried,
// trainer, body weight, change, popularity, win odds, placing, order at the
// line, time, first-last three furlongs, 3rd corner, 4th corner, position, name.
inline constexpr int kRunnerColumns = 18;
inline constexpr int kPlacingColumn = 10;
inline constexpr int kTimeColumn = 12;
inline constexpr std::array<const char*, kRunnerColumns> kRunnerColumnTitles = {
    "枠",   "馬",   "馬名", "騎手",   "斤量", "調教師", "馬体重", "増減", "人気",
    "単勝", "着順", "入線", "タイム", "上り", "３角",   "４角",   "位置", "馬名"};
using RunnerRow = std::array<std::string, kRunnerColumns>;

RunnerRow runnerRow(const tavSei2& runner);

// Ascending generic order on one column, as the grid sorts: cells that read
// as numbers by value and before every text, texts by character codes;
// rows with equal keys keep their order.
void sortRowsGeneric(std::vector<RunnerRow>& rows, int column);

// Runner rows in finishing order (sorted on the placing column).
std::vector<RunnerRow> runnerRows(const std::vector<tavSei2>& runners);

// One race as the result files hold it.
struct ResultRace {
  bool filesFound = false;       // both ".se1" and ".se2" exist
  tavSei1 header;                // header record of the race (empty when missing)
  int fieldSize = 0;             // Tosu of the header, as a number
  std::vector<tavSei2> runners;  // records c+1 .. c+min(fieldSize, 18)
  ErrorReport errors;            // the last error raised while reading
};

// Reads race record `race` of the meeting `stem` from the result folder.
// Missing files give filesFound false and no error.
ResultRace loadResultRace(const std::string& resultFolder, const std::string& stem, int race);

// The record number of the race numbered raceNo in a result header file; 0
// when the file holds no such race (results delivered so far may lack it).
int resultRecordOfRace(const std::string& resultFolder, const std::string& stem, int raceNo);

}  // namespace sv
