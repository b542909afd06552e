// Reading LHA archives with libarchive.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include "platform/lha/Lha.h"
#include "platform/lha/NameCodec.h"

namespace sv::lha {
namespace {

// libarchive converts the CP932 member names to the locale's character set;
// this thread uses UTF-8 while an archive is read, whatever the process locale.
class Utf8ThreadLocale {
 public:
  // Only LC_CTYPE is set to UTF-8, and only for this thread; if that locale is missing, loc_ stays
  // null and the thread keeps its locale.
  Utf8ThreadLocale() {
    loc_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (loc_) old_ = uselocale(loc_);
  }
  ~Utf8ThreadLocale() {
    if (loc_) {
      // The earlier locale is put back before freeing, so the thread never uses a freed locale.
      uselocale(old_);
      freelocale(loc_);
    }
  }
  // A copy would restore and free the same locale twice.
  Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
  Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

 private:
  locale_t loc_ = static_cast<locale_t>(0);
  locale_t old_ = static_cast<locale_t>(0);
};

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// libarchive may have no message to give; the caller's text is used then.
std::string archiveError(archive* a, const char* fallback) {
  const char* e = archive_error_string(a);
  return e ? e : fallback;
}

// Only the LHA format is enabled, names are decoded from CP932, and the file is read in 64 KiB
// blocks; on failure error is set and nullptr returned.
ArchivePtr openArchive(const std::filesystem::path& path, std::string& error) {
  ArchivePtr a(archive_read_new());
  archive_read_support_format_lha(a.get());
  if (archive_read_set_format_option(a.get(), "lha", "hdrcharset", "CP932") != ARCHIVE_OK) {
    error = archiveError(a.get(), "cannot select the CP932 name decoding");
    return nullptr;
  }
  if (archive_read_open_filename(a.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK) {
    error = archiveError(a.get(), "cannot open the archive");
    return nullptr;
  }
  return a;
}

// The member name as safe path components, or the reason it is refused.
std::optional<std::vector<std::string>> safeComponents(const std::string& name, std::string& reason) {
  if (name.empty()) {
    reason = "empty name";
    return std::nullopt;
  }
  if (name[0] == '/' || name[0] == '\\') {
    reason = "absolute name";
    return std::nullopt;
  }
  std::vector<std::string> parts;
  std::string part;
  // Empty and "." components are dropped, so "a//./b" gives {"a", "b"}; ".." is refused wherever
  // it stands, "a/../b" included.
  auto flush = [&]() -> bool {
    if (part == "..") {
      reason = "name leaves the folder (..)";
      return false;
    }
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
    return true;
  };
  for (char ch : name) {
    if (ch == '/' || ch == '\\') {
      if (!flush()) return std::nullopt;
    } else if (ch == ':') {
      reason = "drive letter or stream name";
      return std::nullopt;
    } else if (ch == '\0') {
      reason = "NUL in name";
      return std::nullopt;
    } else {
      part += ch;
    }
  }
  if (!flush()) return std::nullopt;
  // Names such as "./" or "//." leave no component after dropping.
  if (parts.empty()) {
    reason = "empty name";
    return std::nullopt;
  }
  return parts;
}

// Opens (creating when missing) each folder of dirs below base without
// following symbolic links. Returns a descriptor or -1 with errno set.
int openFolderChain(int base, const std::vector<std::string>& dirs) {
  // The dup keeps base open for the caller; each step closes the descriptor it came from.
  int fd = dup(base);
  for (const std::string& d : dirs) {
    // An existing entry is accepted here; the openat below fails unless it is a real folder.
    if (mkdirat(fd, d.c_str(), 0755) != 0 && errno != EEXIST) {
      int e = errno;
      close(fd);
      errno = e;
      return -1;
    }
    // O_NOFOLLOW makes a symbolic link in place of a folder fail instead of leading elsewhere.
    int next = openat(fd, d.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // errno is saved because close may change it.
    int e = errno;
    close(fd);
    if (next < 0) {
      errno = e;
      return -1;
    }
    fd = next;
  }
  return fd;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string s;
  for (const auto& p : parts) s += (s.empty() ? "" : "/") + p;
  return s;
}

// The link checks come first because an entry with a link target can still report a regular file
// type.
const char* entryKindProblem(archive_entry* e) {
  if (archive_entry_hardlink(e)) return "hard link";
  if (archive_entry_symlink(e)) return "symbolic link";
  switch (archive_entry_filetype(e)) {
    case AE_IFREG:
    case AE_IFDIR:
      return nullptr;
    case AE_IFLNK:
      return "symbolic link";
    case AE_IFCHR:
    case AE_IFBLK:
      return "device";
    case AE_IFIFO:
      return "pipe";
    case AE_IFSOCK:
      return "socket";
    default:
      return "not a regular file";
  }
}

// The UTF-8 form is preferred; the raw name is the fallback, and an empty string is returned when
// neither exists.
std::string entryName(archive_entry* e) {
  const char* n = archive_entry_pathname_utf8(e);
  if (!n) n = archive_entry_pathname(e);
  return n ? n : "";
}

// Whole MiB, rounded down: 64 << 20 gives "64 MiB", and 1.5 MiB gives "1 MiB".
std::string mib(std::uint64_t bytes) {
  return std::to_string(bytes >> 20) + " MiB";
}

// Copies the member's data to fd, at most limit bytes; returns an error
// text, empty when all is well. written receives the decoded size.
std::string copyData(archive* a, int fd, std::uint64_t limit, std::uint64_t& decoded) {
  const void* buf;
  size_t size;
  la_int64_t offset;
  la_int64_t written = 0;
  for (;;) {
    // Updated at the top of each pass, so on every return decoded holds the bytes accounted so
    // far, skipped gaps included.
    decoded = static_cast<std::uint64_t>(written);
    int r = archive_read_data_block(a, &buf, &size, &offset);
    if (r == ARCHIVE_EOF) return {};
    if (r != ARCHIVE_OK) return archiveError(a, "cannot read the member's data");
    // The limit is checked before writing, so no byte past the limit reaches the file.
    if (offset < 0 || static_cast<std::uint64_t>(offset) + size > limit)
      return "larger than " + mib(limit) + ", more than any race-day file; refused";
    // A gap before a block is skipped by seeking, so it reads back as zeros and counts as decoded.
    if (offset > written) {
      if (lseek(fd, offset, SEEK_SET) < 0) return std::strerror(errno);
      written = offset;
    }
    const char* p = static_cast<const char*>(buf);
    // Short writes are continued and EINTR retried until the whole block is written.
    while (size > 0) {
      ssize_t n = write(fd, p, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return std::strerror(errno);
      }
      p += n;
      size -= static_cast<size_t>(n);
      written += n;
    }
  }
}

std::string readAll(archive* a, std::string& out) {
  const void* buf;
  size_t size;
  la_int64_t offset;
  for (;;) {
    int r = archive_read_data_block(a, &buf, &size, &offset);
    if (r == ARCHIVE_EOF) return {};
    if (r != ARCHIVE_OK) return archiveError(a, "cannot read the member's data");
    // The limit is always the default member limit, whatever the caller of extractAll chose.
    if (offset < 0 || static_cast<std::uint64_t>(offset) + size > ExtractLimits{}.memberBytes)
      return "larger than " + mib(ExtractLimits{}.memberBytes) + "; refused";
    // Gaps become NUL bytes so each block lands at its offset.
    if (static_cast<std::size_t>(offset) > out.size()) out.resize(static_cast<std::size_t>(offset), '\0');
    out.append(static_cast<const char*>(buf), size);
  }
}

// A member name with ASCII letters folded, for finding names given twice.
std::string foldedName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string ExtractResult::firstProblem() const {
  // Errors are reported before refusals.
  if (!errors.empty()) return errors.front();
  if (!refused.empty()) return "refused member " + refused.front();
  return {};
}

ExtractResult extractAll(const std::filesystem::path& archivePath, const std::filesystem::path& destination,
                         const ExtractLimits& limits) {
  ExtractResult result;
  // The UTF-8 locale holds for the whole extraction and is restored when the function returns.
  Utf8ThreadLocale utf8;
  std::string error;
  ArchivePtr a = openArchive(archivePath, error);
  if (!a) {
    result.errors.push_back(archivePath.filename().string() + ": " + error);
    return result;
  }
  // Every folder and file below is opened relative to this descriptor.
  int destFd = open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (destFd < 0) {
    result.errors.push_back(destination.string() + ": " + std::strerror(errno));
    return result;
  }
  // Keys are folded joined paths, so "A/x.txt" and "a/X.TXT" collide; folders are not recorded.
  std::set<std::string> seen;
  std::uint64_t total = 0;
  for (;;) {
    archive_entry* entry = nullptr;
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    // A retry is treated as fatal; files already extracted stay on disk.
    if (r == ARCHIVE_FATAL || r == ARCHIVE_RETRY) {
      result.errors.push_back(archiveError(a.get(), "damaged archive"));
      break;
    }
    const std::string name = entryName(entry);
    if (r == ARCHIVE_WARN) {
      // Typically a name that is not valid CP932: not written under a guessed name.
      result.errors.push_back(name + ": " + archiveError(a.get(), "unreadable member header"));
      // Going on to the next header makes libarchive skip this member's data.
      continue;
    }
    std::string reason;
    auto parts = safeComponents(name, reason);
    if (!parts) {
      result.refused.push_back(name + ": " + reason);
      continue;
    }
    if (const char* kind = entryKindProblem(entry)) {
      result.refused.push_back(name + ": " + kind);
      continue;
    }
    const bool isDir = archive_entry_filetype(entry) == AE_IFDIR;
    // The first occurrence stays extracted; each later one with the same key is reported and not
    // written.
    if (!isDir && !seen.insert(foldedName(joined(*parts))).second) {
      result.errors.push_back(name + ": given twice in the archive");  // which one is meant cannot be told
      continue;
    }
    // What the archive may still expand to. For example, with a 256 MiB limit and 250 MiB already
    // decoded, left is 6 MiB, and so is memberLimit.
    const std::uint64_t left = limits.archiveBytes > total ? limits.archiveBytes - total : 0;
    const std::uint64_t memberLimit = std::min(limits.memberBytes, left);
    // A size known from the header is refused up front; without one, copyData enforces the same
    // limit while copying.
    if (!isDir && archive_entry_size_is_set(entry) && archive_entry_size(entry) >= 0 &&
        static_cast<std::uint64_t>(archive_entry_size(entry)) > memberLimit) {
      result.errors.push_back(name + ": " + std::to_string(archive_entry_size(entry)) +
                              " bytes, larger than " + mib(memberLimit) +
                              ", more than any race-day file; refused");
      continue;
    }
    // A folder member creates all its components; a file creates all but the last.
    std::vector<std::string> dirs(parts->begin(), isDir ? parts->end() : parts->end() - 1);
    int dirFd = openFolderChain(destFd, dirs);
    if (dirFd < 0) {
      result.errors.push_back(name + ": " + std::strerror(errno));
      continue;
    }
    if (isDir) {
      close(dirFd);
      continue;
    }
    const std::string& leaf = parts->back();
    // An existing file is truncated and overwritten, while a symbolic link at the leaf makes the
    // open fail; the stored mode is not applied.
    int fd = openat(dirFd, leaf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      result.errors.push_back(name + ": " + std::strerror(errno));
      close(dirFd);
      continue;
    }
    std::uint64_t decoded = 0;
    std::string dataError = copyData(a.get(), fd, memberLimit, decoded);
    // Bytes of members that fail later still count against the archive limit.
    total += decoded;
    if (dataError.empty() && archive_entry_size_is_set(entry) &&
        decoded != static_cast<std::uint64_t>(archive_entry_size(entry)))
      dataError = "decoded " + std::to_string(decoded) + " bytes where the header says " +
                  std::to_string(archive_entry_size(entry));
    // An error reported only at close also discards the file.
    if (close(fd) != 0 && dataError.empty()) dataError = std::strerror(errno);
    if (!dataError.empty()) {
      unlinkat(dirFd, leaf.c_str(), 0);  // no half-written or unverified file stays behind
      result.errors.push_back(name + ": " + dataError);
      close(dirFd);
      continue;  // a damaged stream makes the next header read fail and end the loop
    }
    close(dirFd);
    result.extracted.push_back(joined(*parts));
  }
  close(destFd);
  return result;
}

std::string readMembers(const std::filesystem::path& archivePath, std::vector<Member>& members) {
  Utf8ThreadLocale utf8;
  // Without this UTF-8 locale the names passed to utf8ToCp932Name would not be UTF-8.
  std::string error;
  ArchivePtr a = openArchive(archivePath, error);
  if (!a) return error;
  for (;;) {
    archive_entry* entry = nullptr;
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) return {};
    // Any status other than OK, warnings included, ends the whole read; members read before it
    // stay in members.
    if (r != ARCHIVE_OK) return archiveError(a.get(), "damaged archive");
    // Folders, links and other non-regular entries are skipped and so are lost when the archive is
    // rewritten.
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) ||
        archive_entry_symlink(entry))
      continue;
    Member m;
    auto cp932 = utf8ToCp932Name(entryName(entry));
    // A name must convert back to CP932 so the rewritten archive stores the same bytes.
    if (!cp932) return entryName(entry) + ": name cannot be stored";
    m.name = *cp932;
    m.mtime = archive_entry_mtime(entry);
    // Permission bits up to 07777, set-id and sticky bits included, are kept along with the
    // regular-file type.
    m.unixMode = static_cast<std::uint16_t>(AE_IFREG | (archive_entry_perm(entry) & 07777));
    if (std::string e = readAll(a.get(), m.data); !e.empty()) return entryName(entry) + ": " + e;
    members.push_back(std::move(m));
  }
}

}  // namespace sv::lha
