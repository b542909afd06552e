#pragma once
// Helpers of the PAT file tests: a private scratch folder and byte placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace sv::pattest {

class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    path_ =
        std::filesystem::temp_directory_path() / ("sv-pat-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

 private:
  std::filesystem::path path_;
};

// Writes raw bytes into a record at a byte offset (the record must be long enough).
inline void place(std::string& record, std::size_t offset, std::string_view bytes) {
  ASSERT_LE(offset + bytes.size(), record.size());
  record.replace(offset, bytes.size(), bytes);
}

// Blank record of a length with CR LF in its last two bytes.
inline std::string blankRecord(std::size_t length) {
  std::string r(length, ' ');
  r[length - 2] = '\r';
  r[length - 1] = '\n';
  return r;
}

// CP932 bytes of a few texts the fixtures use, written out by hand.
inline constexpr std::string_view kTokyo = "\x93\x8c\x8b\x9e";            // 東京
inline constexpr std::string_view kNakayama = "\x92\x86\x8e\x52";         // 中山
inline constexpr std::string_view kKokura = "\x8f\xac\x91\x71";           // 小倉
inline constexpr std::string_view kTorikeshi = "\xc4\xd8\xb9\xbc";        // ﾄﾘｹｼ
inline constexpr std::string_view kSatsuki = "\x8e\x48\x8c\x8e\x8f\xdc";  // 皐月賞
inline constexpr std::string_view kSakura = "\x83\x54\x83\x4e\x83\x89";   // サクラ
inline constexpr std::string_view kSo = "\x83\x5c";                       // ソ (second byte 0x5C)

}  // namespace sv::pattest
