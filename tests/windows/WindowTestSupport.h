#pragma once
// Shared helpers of the window tests: temporary profiles and demo data.
#include <filesystem>
#include <string>

namespace svtest {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag);
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  // The path as a folder text ending in "/".
  std::string folder() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// Writes the demo archives of `days` race days into folder (same seed, same bytes).
void writeDemoArchives(const std::filesystem::path& folder, int days);

std::string readAll(const std::filesystem::path& path);

}  // namespace svtest
