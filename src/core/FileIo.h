#pragma once
// Whole-file reads and atomic writes. Files the program writes go to a
// temporary file in the same folder and are renamed over the target, so a
// failed write never destroys the old file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sv {

std::optional<std::string> readFileBytes(const std::filesystem::path& path);

// Template for mkstemp of a hidden temporary file beside `path`: "<folder>/.<name>.XXXXXX".
std::string temporaryNameTemplate(const std::filesystem::path& path);

// Writes bytes atomically. perms: optional permissions for the new file
// (e.g. owner read/write only). Returns an error text, empty on success.
std::string writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                            std::optional<std::filesystem::perms> perms = std::nullopt);

// Writes several files atomically as one batch: each goes to a temporary file
// beside it, all are flushed to disk together (one journal commit instead of
// one per file), then each is renamed over its target. Returns one error
// text per file, empty for each file written.
std::vector<std::string> writeFilesAtomic(
    const std::vector<std::pair<std::filesystem::path, std::string>>& files,
    std::optional<std::filesystem::perms> perms = std::nullopt);

// Writes UTF-8 lines as a CP932 file with CR LF after every line, atomically.
std::string writeTextFileCp932(const std::filesystem::path& path, const std::vector<std::string>& lines,
                               std::optional<std::filesystem::perms> perms = std::nullopt);

// Splits raw bytes into lines on CR LF (a lone LF also ends a line). An empty
// final piece after the last line end is not a line.
std::vector<std::string_view> splitLines(std::string_view bytes);

// Folder path text joined with a file name: "dir/" + "name" (adds the "/" when missing).
std::string joinPath(std::string_view folder, std::string_view name);

// A meeting key that can name a file inside a folder: not empty, no path
// separator, not "." or "..".
bool isPlainFileStem(std::string_view stem);

// Case-insensitive look-up of a file name inside a folder (ASCII case only);
// returns the real path, or nullopt when none exists.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace sv
