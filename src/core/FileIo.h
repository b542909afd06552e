#pragma once
// Whole-file reads and atomic text writes over the file layer of
// platform/Files.h (regular files only, size limits, one atomic writer).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"

namespace sv {

// The content of a regular file of at most maxBytes bytes; nullopt when it
// is missing, unreadable, not a regular file or larger.
std::optional<std::string> readFileBytes(const std::filesystem::path& path,
                                         std::size_t maxBytes = kDefaultReadLimit);

// Writes UTF-8 lines as a CP932 file with CR LF after every line, atomically.
std::string writeTextFileCp932(const std::filesystem::path& path, const std::vector<std::string>& lines,
                               std::optional<std::filesystem::perms> perms = std::nullopt,
                               ReadOnlyTarget readOnly = ReadOnlyTarget::Replace);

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
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

}  // namespace sv
