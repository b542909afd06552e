/*
 * Turns the batch window's grid into comma-separated lines and writes them to a file.
 * batchCsvLines walks every row, the header included, across all 31 columns. It adds a blank after
 * each pair and result cell, reduces each payout cell to a plain whole number and quotes fields
 * through csvField. It ends the output with the caption as a line of its own. writeBatchCsv then
 * checks the stem, creates the Txt folder and hands the lines to the CP932 writer.
 */
#include "prediction/scoring/BatchCsv.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/FileIo.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"

namespace sv {

namespace {

bool resultColumn(int c) {
  // The eight pair columns 3..10, and the even columns 12..28 where ScoreBatch puts the result
  // combinations (2i+10 for quinella, 2i+16 for wide).
  return (c >= 3 && c <= 10) || (c >= 12 && c <= 28 && c % 2 == 0);
}

bool numberColumn(int c) {
  // Column 11, and the odd columns 13..29 that hold the payout beside each result.
  return c == 11 || (c >= 13 && c <= 29 && c % 2 == 1);
}

// A cell as a whole number without separators ("1,230" -> "1230"); a text
// that is not a number stays as it is.
std::string plainWholeNumber(const std::string& text) {
  std::string digits;
  for (char ch : text) {
    // Every blank is dropped, not just the outer ones, so "1,230 " becomes "1230".
    if (ch != ',' && ch != ' ') digits += ch;
  }
  if (digits.empty()) return text;
  char* end = nullptr;
  const double v = std::strtod(digits.c_str(), &end);
  // A partial parse keeps the original text, so a cell with anything after the number, or a plain
  // text, comes out unchanged.
  if (end != digits.c_str() + digits.size()) return text;
  // Rounds half away from zero: "12.5" gives "13".
  return std::to_string(std::llround(v));
}

}  // namespace

std::string csvField(const std::string& text) {
  // Only a text holding a comma, a quote, CR or LF gets quotes; any other text, including an empty
  // one, is returned as it is.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

std::vector<std::string> batchCsvLines(const CellGrid& grid, const std::string& caption) {
  std::vector<std::string> lines;
  for (int r = 0; r < grid.rows(); ++r) {
    std::string line;
    for (int c = 0; c < kBatchGridColumns; ++c) {
      const std::string& text = grid.text(r, c);
      std::string field = text;
      if (resultColumn(c)) field = text + " ";
      if (numberColumn(c)) field = plainWholeNumber(text);
      // Every field, the last included, is followed by a comma, so each grid line ends in a comma.
      line += csvField(field) + ",";
    }
    lines.push_back(std::move(line));
  }
  // The caption line has no trailing comma.
  lines.push_back(csvField(caption));
  return lines;
}

CsvWriteResult writeBatchCsv(const std::string& profileFolder, const std::string& stem,
                             const std::vector<std::string>& lines) {
  CsvWriteResult result;
  const std::string folder = joinPath(profileFolder, "Txt/");
  // The path is filled in before the checks, so a failed result still names the intended file.
  result.path = joinPath(folder, stem + ".csv");
  // The stem is refused before any folder is created.
  if (!isPlainFileStem(stem)) {
    result.error = "not a file name: " + stem;
    return result;
  }
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    result.error = ec.message() + ": " + folder;
    return result;
  }
  result.error = writeTextFileCp932(result.path, lines);
  return result;
}

}  // namespace sv
