#pragma once
// Helpers shared by the LHA tests: private scratch folders, whole-file I/O,
// and running the independent archivers.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/lha/Crc16.h"

namespace sv::lhatest {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "sv-lha-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every regular file below root: relative path (raw bytes) -> content.
inline std::map<std::string, std::string> treeContents(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = readBytes(e.path());
  return out;
}

inline bool haveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command line quietly; true when it exits with status 0.
inline bool run(const std::string& commandLine) {
  return std::system((commandLine + " >/dev/null 2>&1").c_str()) == 0;
}

// Rewrites the original-size field of the level-2 header that starts at
// `header` in an archive written by encodeArchive, and its header CRC (the
// 0x00 extended header right after the 26 fixed bytes), so that only the
// size lies.
inline void setOriginalSize(std::string& archive, std::size_t header, std::uint32_t size) {
  for (int i = 0; i < 4; ++i) archive[header + 11 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  const std::size_t headerSize =
      static_cast<unsigned char>(archive[header]) | (static_cast<unsigned char>(archive[header + 1]) << 8);
  archive[header + 27] = archive[header + 28] = 0;
  const std::uint16_t crc = sv::lha::crc16(std::string_view(archive).substr(header, headerSize));
  archive[header + 27] = static_cast<char>(crc & 0xFF);
  archive[header + 28] = static_cast<char>(crc >> 8);
}

}  // namespace sv::lhatest
