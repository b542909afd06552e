/*
 * Thin helpers over the platform file layer: whole-file reads, CP932 text writes, line splitting
 * on raw bytes, path joining, file-name checks and case-insensitive look-up.
 */
#include "core/FileIo.h"

#include <algorithm>

#include "core/text/Cp932.h"

namespace sv {
namespace fs = std::filesystem;

std::optional<std::string> readFileBytes(const fs::path& path, std::size_t maxBytes) {
  FileRead r = readRegularFile(path, maxBytes);
  if (!r.ok()) return std::nullopt;
  return std::move(r.bytes);
}

std::string writeTextFileCp932(const fs::path& path, const std::vector<std::string>& lines,
                               std::optional<fs::perms> perms, ReadOnlyTarget readOnly) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += utf8ToCp932(line);
    bytes += "\r\n";
  }
  return writeFileAtomic(path, bytes, perms, readOnly);
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    std::size_t end = lf;
    // Only a CR directly before the LF is removed, so "a\r\r\nb" gives "a\r" and "b", and a CR
    // with no LF after it stays inside the line.
    if (end > start && bytes[end - 1] == '\r') --end;
    lines.push_back(bytes.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

bool isPlainFileStem(std::string_view stem) {
  if (stem.empty() || stem == "." || stem == "..") return false;
  return stem.find('/') == std::string_view::npos && stem.find('\\') == std::string_view::npos &&
         stem.find('\0') == std::string_view::npos;
}

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

std::optional<fs::path> findFileNoCase(const fs::path& folder, std::string_view name) {
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return c < 0x80 ? std::tolower(c) : c; });
    return s;
  };
  fs::path exact = folder / std::string(name);
  std::error_code ec;
  // The exact name is tried first, so the folder is listed only when the name's case differs.
  if (fs::is_regular_file(exact, ec)) return exact;
  std::string wanted = lower(std::string(name));
  // A listing error ends the search with nullopt instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

}  // namespace sv
