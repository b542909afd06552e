#pragma once
// Runs sorvanta-cli from the end-to-end tests.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace svtest {

inline std::string shq(const std::string& s) {
  return "'" + s + "'";
}

// A profile folder root/kind whose settings file cannot be read: for kind
// "fifo" a FIFO (which would block a plain open), otherwise a folder in the
// file's place. Returns the settings file's path, empty when it could not be made.
inline std::filesystem::path unreadableSettingsProfile(const std::filesystem::path& root, const std::string& kind) {
  const std::filesystem::path profile = root / kind;
  std::filesystem::create_directories(profile);
  const std::filesystem::path file = profile / "Sorvantatav.ini";
  const bool made =
      kind == "fifo" ? ::mkfifo(file.c_str(), 0600) == 0 : std::filesystem::create_directory(file);
  return made ? file : std::filesystem::path();
}

// Runs the CLI with the arguments (already quoted); returns its exit status
// and fills out with its standard output. stdinText, when given, is its input.
// err, when given, receives its standard error.
inline int cli(const std::string& arguments, std::string* out = nullptr,
               const std::string* stdinText = nullptr, std::string* err = nullptr) {
  std::string errorFile;
  if (err) {
    char name[] = "/tmp/sv_cli_errXXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return -1;
    close(fd);
    errorFile = name;
  }
  std::string command = std::string("'") + SORVANTA_CLI + "' " + arguments + " 2>" +
                        (err ? shq(errorFile) : std::string("/dev/null"));
  std::string inputFile;
  if (stdinText) {
    char name[] = "/tmp/sv_cli_inXXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return -1;
    FILE* f = fdopen(fd, "wb");
    fwrite(stdinText->data(), 1, stdinText->size(), f);
    fclose(f);
    inputFile = name;
    command += " < " + shq(inputFile);
  }
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
  const int status = pclose(pipe);
  if (!inputFile.empty()) std::remove(inputFile.c_str());
  if (err) {
    err->clear();
    if (FILE* f = std::fopen(errorFile.c_str(), "rb")) {
      while ((n = fread(buf, 1, sizeof buf, f)) > 0) err->append(buf, n);
      std::fclose(f);
    }
    std::remove(errorFile.c_str());
  }
  if (out) *out = text;
  return WEXITSTATUS(status);
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

}  // namespace svtest
