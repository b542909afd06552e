#pragma once
// Scratch folders under gtest's temporary folder that belong to this process:
// two test runs at once (two builds, or ctest -j) never share one. They are
// removed when the process ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace svtest {

// "<TempDir>/<name>_<pid>": this process's own path for name (not created).
inline std::filesystem::path processTempPath(const std::string& name) {
  return std::filesystem::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
}

// processTempPath(name) emptied and created; removed with its contents at exit.
inline std::filesystem::path freshTempFolder(const std::string& name) {
  struct Removal {
    std::mutex mutex;
    std::vector<std::filesystem::path> paths;
    ~Removal() {
      for (const auto& p : paths) {
        std::error_code ec;
        std::filesystem::remove_all(p, ec);
      }
    }
  };
  static Removal removal;
  const std::filesystem::path path = processTempPath(name);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  std::lock_guard<std::mutex> lock(removal.mutex);
  removal.paths.push_back(path);
  return path;
}

}  // namespace svtest
