#include "core/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "core/text/Cp932.h"

namespace sv {
namespace fs = std::filesystem;

std::optional<std::string> readFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

std::string temporaryNameTemplate(const fs::path& path) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string name = ".";
  name += path.filename().string();
  name += ".XXXXXX";
  return (folder / name).string();
}

std::string writeFileAtomic(const fs::path& path, std::string_view bytes, std::optional<fs::perms> perms) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string templ = temporaryNameTemplate(path);
  int fd = ::mkstemp(templ.data());
  if (fd < 0) return "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string err = std::strerror(errno);
      ::close(fd);
      ::unlink(templ.c_str());
      return "cannot write " + path.string() + ": " + err;
    }
    done += static_cast<std::size_t>(n);
  }
  mode_t mode = perms ? static_cast<mode_t>(*perms) : 0644;
  ::fchmod(fd, mode);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(templ.c_str());
    return "cannot write " + path.string() + ": " + std::strerror(errno);
  }
  if (::rename(templ.c_str(), path.c_str()) != 0) {
    std::string err = std::strerror(errno);
    ::unlink(templ.c_str());
    return "cannot replace " + path.string() + ": " + err;
  }
  return {};
}

std::vector<std::string> writeFilesAtomic(const std::vector<std::pair<fs::path, std::string>>& files,
                                          std::optional<fs::perms> perms) {
  struct Pending {
    std::string temp;
    int fd = -1;
    int syncErrno = 0;
  };
  std::vector<std::string> errors(files.size());
  std::vector<Pending> pending(files.size());
  const mode_t mode = perms ? static_cast<mode_t>(*perms) : 0644;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path& path = files[i].first;
    const std::string& bytes = files[i].second;
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    pending[i].temp = temporaryNameTemplate(path);
    int fd = ::mkstemp(pending[i].temp.data());
    if (fd < 0) {
      errors[i] = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
      continue;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done < bytes.size()) {
      errors[i] = "cannot write " + path.string() + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(pending[i].temp.c_str());
      continue;
    }
    ::fchmod(fd, mode);
    pending[i].fd = fd;
  }
  // Flushed concurrently: the file system commits them together.
  constexpr std::size_t kParallel = 32;
  for (std::size_t start = 0; start < pending.size(); start += kParallel) {
    std::vector<std::thread> threads;
    for (std::size_t i = start; i < std::min(pending.size(), start + kParallel); ++i) {
      if (pending[i].fd < 0) continue;
      threads.emplace_back([&p = pending[i]] {
        if (::fsync(p.fd) != 0) p.syncErrno = errno;
      });
    }
    for (auto& t : threads) t.join();
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    Pending& p = pending[i];
    if (p.fd < 0) continue;
    if (::close(p.fd) != 0 && p.syncErrno == 0) p.syncErrno = errno;
    if (p.syncErrno == 0 && ::rename(p.temp.c_str(), files[i].first.c_str()) != 0) p.syncErrno = errno;
    if (p.syncErrno != 0) {
      ::unlink(p.temp.c_str());
      errors[i] = "cannot write " + files[i].first.string() + ": " + std::strerror(p.syncErrno);
    }
  }
  return errors;
}

std::string writeTextFileCp932(const fs::path& path, const std::vector<std::string>& lines,
                               std::optional<fs::perms> perms) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += utf8ToCp932(line);
    bytes += "\r\n";
  }
  return writeFileAtomic(path, bytes, perms);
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
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return c < 0x80 ? std::tolower(c) : c; });
    return s;
  };
  fs::path exact = folder / std::string(name);
  std::error_code ec;
  if (fs::is_regular_file(exact, ec)) return exact;
  std::string wanted = lower(std::string(name));
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

}  // namespace sv
