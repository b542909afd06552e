// Moving files into an archive: the new archive is complete on disk before
// any source file is removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/lha/Lha.h"
#include "platform/lha/NameCodec.h"

namespace sv::lha {
namespace {

bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// ASCII letters folded to lower case, double-byte characters kept as they are.
std::string foldedName(const std::string& cp932) {
  std::string out;
  out.reserve(cp932.size());
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(cp932[i]);
    if (isLeadByte(b) && i + 1 < cp932.size()) {
      out.push_back(cp932[i]);
      out.push_back(cp932[++i]);
    } else {
      out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b));
    }
  }
  return out;
}

std::string errnoText() {
  return std::strerror(errno);
}

bool writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes bytes to a temporary file beside target, flushes it and renames it over target.
std::string replaceFileDurably(const std::filesystem::path& target, const std::string& bytes) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string tmpl = folder / ".";
  tmpl += target.filename().string();
  tmpl += ".XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return "cannot create a temporary file: " + errnoText();
  fchmod(fd, 0644);
  std::string error;
  if (!writeAll(fd, bytes) || fsync(fd) != 0) error = errnoText();
  if (close(fd) != 0 && error.empty()) error = errnoText();
  if (error.empty() && std::rename(tmpl.c_str(), target.c_str()) != 0) error = errnoText();
  if (!error.empty()) {
    unlink(tmpl.c_str());
    return "cannot write " + target.filename().string() + ": " + error;
  }
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return {};
}

}  // namespace

MoveResult moveIntoArchive(const std::filesystem::path& archive,
                           const std::vector<std::filesystem::path>& files) {
  MoveResult result;
  std::vector<Member> members;
  std::error_code ec;
  if (std::filesystem::exists(archive, ec)) {
    if (std::string e = readMembers(archive, members); !e.empty()) {
      result.errors.push_back(archive.filename().string() + ": " + e);
      return result;  // a damaged archive is left alone, and so are the files
    }
  }

  std::vector<std::filesystem::path> included;
  for (const auto& file : files) {
    const std::string shown = file.filename().string();
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) {
      result.errors.push_back(shown + ": not a regular file");
      continue;
    }
    auto name = utf8ToCp932Name(shown);
    if (!name || name->empty()) {
      result.errors.push_back(shown + ": name cannot be stored in the archive");
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      result.errors.push_back(shown + ": cannot be read");
      continue;
    }
    struct stat st {};
    Member m;
    m.name = *name;
    m.data = std::move(data);
    m.mtime = ::stat(file.c_str(), &st) == 0 ? st.st_mtime : 0;
    m.unixMode = static_cast<std::uint16_t>(S_IFREG | (st.st_mode & 0777));

    const std::string key = foldedName(m.name);
    bool replaced = false;
    for (Member& old : members) {
      if (foldedName(old.name) == key) {
        old = m;
        replaced = true;
        break;
      }
    }
    if (!replaced) members.push_back(std::move(m));
    included.push_back(file);
  }
  if (included.empty()) return result;

  std::string bytes;
  try {
    bytes = encodeArchive(members);
  } catch (const std::exception& e) {
    result.errors.push_back(archive.filename().string() + ": " + e.what());
    return result;
  }
  if (std::string e = replaceFileDurably(archive, bytes); !e.empty()) {
    result.errors.push_back(e);
    return result;
  }
  for (const auto& file : included) {
    if (std::filesystem::remove(file, ec) || !ec)
      result.moved.push_back(file);
    else
      result.errors.push_back(file.filename().string() + ": stored but not removed: " + ec.message());
  }
  return result;
}

}  // namespace sv::lha
