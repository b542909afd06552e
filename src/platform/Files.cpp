/*
 * Implements regular-file reading and the AtomicFile write-then-rename scheme. Every read goes
 * through openRegularFile, which opens without blocking, refuses anything but a regular file and
 * then restores blocking mode; readRegularFile and FixedRecordFile build on it. An AtomicFile
 * makes a hidden mkstemp file from temporaryNameTemplate: write() appends to it, finish() fsyncs
 * and closes it, and commit() or commitWithoutReplacing() gives it the target name, while the
 * destructor unlinks it otherwise. The first AtomicFile in each folder runs
 * removeStaleTemporaries, which uses isTemporaryName and isLeftOver. writeFilesAtomic runs every
 * finish() on threads before it renames anything.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace sv {
namespace fs = std::filesystem;

namespace {

// isTemporaryName looks for this mark from the right, so a target name that itself contains the
// mark still yields the pid after the last one.
constexpr std::string_view kTempMark = "~sorvanta-";
// One day in seconds. isLeftOver counts older files as left over even when a process with their
// pid still runs.
constexpr std::time_t kStaleAge = 24 * 60 * 60;

// A bare file name has an empty parent, and "." keeps opendir, rename and syncFolder working on
// the current folder.
fs::path folderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// write may accept fewer bytes than asked, so this loops until all are written and retries on
// EINTR. On failure errno still holds write's error for the caller's fail().
bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The first write into a folder in this process clears what killed writers left there.
void cleanFolderOnce(const fs::path& folder) {
  static std::mutex mutex;
  static std::set<std::string> cleaned;
  std::error_code ec;
  // weakly_canonical gives "a/../b" and "b" one key. If it fails, the path as given is the key.
  fs::path key = fs::weakly_canonical(folder, ec);
  if (ec) key = folder;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // insert reports false for a folder already in the set, so only the first call per folder
    // scans it. The scan runs after the lock is released.
    if (!cleaned.insert(key.string()).second) return;
  }
  removeStaleTemporaries(folder);
}

}  // namespace

int openRegularFile(const fs::path& path) {
  // O_NONBLOCK: opening a FIFO without a writer must not wait.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  // Directories get EISDIR and every other non-regular type gets ENODEV, which fileErrorText shows
  // as "not a regular file".
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    return -1;
  }
  // O_NONBLOCK was only needed for open and is cleared so reads block normally. If F_GETFL fails,
  // the descriptor stays non-blocking.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// ENOTDIR also means missing, because a path component that is a file leaves nothing at this path.
bool FileRead::missing() const {
  return error == ENOENT || error == ENOTDIR;
}

std::string fileErrorText(int error) {
  if (error == ENODEV) return "not a regular file";
  if (error == EFBIG) return "file too large";
  return std::strerror(error);
}

std::string FileRead::errorText() const {
  return fileErrorText(error);
}

FileRead readRegularFile(const fs::path& path, std::size_t maxBytes) {
  FileRead r;
  int fd = openRegularFile(path);
  if (fd < 0) {
    r.error = errno;
    return r;
  }
  struct stat st {};
  // The fstat size is only a hint: it rejects an oversized file early and sizes the reservation.
  // The loop below checks the bytes actually read.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
      ::close(fd);
      r.error = EFBIG;
      return r;
    }
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = errno;
      break;
    }
    if (n == 0) break;
    // Example: maxBytes 100 and fstat saw 80, but the file grew to 120. Once the running total
    // would pass 100 the result is EFBIG.
    if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {  // grew while being read
      r.error = EFBIG;
      break;
    }
    r.bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // On any error the bytes are dropped, so a caller sees either the whole content or nothing.
  if (r.error != 0) r.bytes.clear();
  return r;
}

FixedRecordFile::FixedRecordFile(const fs::path& path, std::size_t recordLength)
    : fd_(openRegularFile(path)), length_(recordLength) {
  struct stat st {};
  // The size is taken once at opening and read() checks against this snapshot. A failed open
  // leaves fd_ at -1 and size_ at 0.
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = static_cast<long long>(st.st_size);
}

FixedRecordFile::~FixedRecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> FixedRecordFile::read(long long index) const {
  if (fd_ < 0 || index < 1 || length_ == 0) return std::nullopt;
  const long long length = static_cast<long long>(length_);
  // Example with length 10 and size_ 25: (25-1)/10 is 2, so index 3 passes, starts at 20 and reads
  // min(5, 10) = 5 bytes. Index 4 fails because 3 > 2.
  if (index - 1 > (size_ - 1) / length) return std::nullopt;  // also keeps (index - 1) * length in range
  const long long start = (index - 1) * length;
  // For an empty file (size_ 0), (0-1)/10 truncates to 0, so index 1 passes the test above and is
  // rejected here.
  if (start >= size_) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(std::min(size_ - start, length)), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    // pread leaves the descriptor's file offset alone, which lets read() stay const.
    ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(start) + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // shortened meanwhile
    done += static_cast<std::size_t>(n);
  }
  // If the file shrank after opening, only the bytes that were still there are returned.
  bytes.resize(done);
  return bytes;
}

bool syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Example: folder "/d", name "a.jra", pid 42 gives "/d/.a.jra~sorvanta-42-XXXXXX", and mkstemp
// replaces the six X. The leading "." hides the file.
std::string temporaryNameTemplate(const fs::path& folder, std::string_view name) {
  std::string leaf = ".";
  leaf += name;
  leaf += kTempMark;
  leaf += std::to_string(::getpid());
  leaf += "-XXXXXX";
  return (folder / leaf).string();
}

namespace {

// The writer's process id from "<pid>-XXXXXX", the end of every name we make.
bool writerOf(std::string_view suffix, pid_t* pid) {
  const std::size_t dash = suffix.find('-');
  // The pid must have 1 to 10 characters, and exactly 6 must follow the dash. Example: "42-Ab3xYz"
  // has its dash at 2 and size 9 = 2 + 7, which gives pid 42. Only the pid part is checked for
  // digits.
  if (dash == 0 || dash == std::string_view::npos || dash > 10 || suffix.size() != dash + 7) return false;
  long long id = 0;
  for (char c : suffix.substr(0, dash)) {
    if (c < '0' || c > '9') return false;
    id = id * 10 + (c - '0');
  }
  if (pid) *pid = static_cast<pid_t>(id);
  return true;
}

// Left over: ours (same owner), not this process's, and its process has
// ended or it is a day old (a process id can be used again).
bool isLeftOver(const struct stat& st, pid_t pid) {
  // Files of another user are never treated as left over.
  if (st.st_uid != ::geteuid()) return false;
  const bool old = std::time(nullptr) - st.st_mtime > kStaleAge;
  // A name carrying this process's own pid may belong to a live writer here, so only age counts.
  if (pid == ::getpid()) return old;
  // Signal 0 only probes. ESRCH means the process is gone, while EPERM means it exists under
  // another user. A pid of 0 from a name such as "0-XXXXXX" counts as gone.
  const bool gone = pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH);
  return gone || old;
}

}  // namespace

bool isTemporaryName(std::string_view fileName, pid_t* pid) {
  if (fileName.size() < 2 || fileName[0] != '.') return false;
  // The last mark is used, matching how temporaryNameTemplate appends it after the name.
  const std::size_t mark = fileName.rfind(kTempMark);
  if (mark == std::string_view::npos) return false;
  return writerOf(fileName.substr(mark + kTempMark.size()), pid);
}

int removeStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  const int dirFd = ::dirfd(dir);
  while (dirent* e = ::readdir(dir)) {
    pid_t pid = 0;
    if (!isTemporaryName(e->d_name, &pid)) continue;
    struct stat st {};
    // lstat-style checking without following links means a symbolic link or directory with a
    // matching name is skipped, never removed.
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // Only successful unlinks are counted. Files that vanish or refuse removal are passed over.
    if (isLeftOver(st, pid) && ::unlinkat(dirFd, e->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

fs::path makeScratchFolder(const fs::path& parent, std::string_view prefix) {
  std::error_code ec;
  // Iteration stops at the first error. A missing parent skips cleanup, and mkdtemp below then
  // fails.
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    pid_t pid = 0;
    struct stat st {};
    // rfind(prefix, 0) is a starts-with test. The rest must be "<pid>-" plus six characters, as
    // writerOf requires.
    if (name.rfind(prefix, 0) != 0 || !writerOf(std::string_view(name).substr(prefix.size()), &pid)) continue;
    // lstat keeps a symbolic link named like a scratch folder from being taken for a folder.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !isLeftOver(st, pid)) continue;
    std::error_code rm;
    fs::remove_all(it->path(), rm);  // never follows symbolic links inside
  }
  // mkdtemp creates the folder with mode 0700. If it fails, the result is an empty path.
  std::string tmpl = (parent / (std::string(prefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl;
}

bool isReadOnlyFile(const fs::path& path) {
  struct stat st {};
  // stat follows links, so the mode of the link's target decides. Only the owner's write bit is
  // tested.
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

AtomicFile::AtomicFile(const fs::path& folder, std::string_view name, std::optional<fs::perms> perms,
                       ReadOnlyTarget readOnly)
    : folder_(folder.empty() ? fs::path(".") : folder),
      target_(folder_ / std::string(name)),
      readOnly_(readOnly) {
  cleanFolderOnce(folder_);
  std::string templ = temporaryNameTemplate(folder_, name);
  fd_ = ::mkstemp(templ.data());
  // When mkstemp fails, fd_ stays -1 and temp_ stays empty. Later write and commit calls then fail
  // at once, and the destructor unlinks nothing.
  if (fd_ < 0) {
    fail("cannot create a file in " + folder_.string(), errno);
    return;
  }
  // temp_ is set only after mkstemp succeeds, so the destructor only removes a file this object
  // made. mkstemp creates the file with mode 0600, so fchmod then sets perms or 0644, and the
  // umask does not narrow that.
  temp_ = templ;
  ::fchmod(fd_, perms ? static_cast<mode_t>(*perms) : 0644);
}

AtomicFile::AtomicFile(const fs::path& target, std::optional<fs::perms> perms, ReadOnlyTarget readOnly)
    : AtomicFile(folderOf(target), target.filename().string(), perms, readOnly) {}

// Dropping the object uncommitted, including after a failed commit, removes the temporary file.
AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

// Only the first error is kept, so the cause is not overwritten by follow-on failures.
void AtomicFile::fail(const std::string& what, int err) {
  if (error_.empty()) error_ = what + ": " + fileErrorText(err);
}

bool AtomicFile::write(std::string_view bytes) {
  if (!ok() || fd_ < 0) return false;
  if (!writeAll(fd_, bytes)) fail("cannot write " + target_.string(), errno);
  return ok();
}

bool AtomicFile::finish() {
  // finished_ makes repeat calls return at once. writeFilesAtomic calls finish() on threads, and
  // commit() then calls it again.
  if (finished_ || !ok()) return ok();
  finished_ = true;
  if (::fsync(fd_) != 0) fail("cannot write " + target_.string(), errno);
  if (::close(fd_) != 0) fail("cannot write " + target_.string(), errno);
  // The descriptor is marked closed even when close reported an error, so the destructor does not
  // close it twice.
  fd_ = -1;
  return ok();
}

bool AtomicFile::commit(bool flushFolder) {
  if (!finish()) return false;
  // The read-only test runs after the flush, immediately before the rename.
  if (readOnly_ == ReadOnlyTarget::Keep && isReadOnlyFile(target_)) {
    if (error_.empty()) error_ = target_.string() + " is read-only; it was not replaced";
    return false;
  }
  // The temporary file sits in the target's folder, so rename replaces the target in one step on
  // the same file system.
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    fail("cannot replace " + target_.string(), errno);
    return false;
  }
  committed_ = true;
  if (flushFolder) syncFolder(folder_);
  return true;
}

int AtomicFile::commitWithoutReplacing(const fs::path& target) {
  if (!finish()) return EIO;
  int err = 0;
  // link fails with EEXIST when the name is taken, so an existing file is never replaced. On
  // success the content has two names and the temporary one is unlinked.
  if (::link(temp_.c_str(), target.c_str()) != 0) {
    err = errno;
    if (err == EEXIST) return EEXIST;
    // These errors mean the file system offers no hard links. Any other error is returned as it
    // is.
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != EMLINK) return err;
    // File systems without hard links: check, then rename.
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) return EEXIST;
    if (::rename(temp_.c_str(), target.c_str()) != 0) return errno;
    committed_ = true;
  } else {
    ::unlink(temp_.c_str());
    committed_ = true;
  }
  // This flushes the target's own folder, which may differ from folder_.
  syncFolder(folderOf(target));
  return 0;
}

std::string writeFileAtomic(const fs::path& path, std::string_view bytes, std::optional<fs::perms> perms,
                            ReadOnlyTarget readOnly) {
  // commit runs only when the write succeeded. Either way the AtomicFile's first error text is
  // returned.
  AtomicFile file(path, perms, readOnly);
  if (file.write(bytes)) file.commit();
  return file.error();
}

std::vector<std::string> writeFilesAtomic(const std::vector<std::pair<fs::path, std::string>>& files,
                                          std::optional<fs::perms> perms, bool allOrNothing) {
  std::vector<std::string> errors(files.size());
  std::vector<std::unique_ptr<AtomicFile>> pending;
  pending.reserve(files.size());
  for (const auto& [path, bytes] : files) {
    // Each file gets its own temporary. A file whose creation or write failed keeps its error and
    // takes no further part.
    pending.push_back(std::make_unique<AtomicFile>(path, perms));
    pending.back()->write(bytes);
  }
  // Flushed concurrently: the file system commits them together.
  constexpr std::size_t kParallel = 32;
  // At most 32 threads run at once, and each round is joined before the next begins.
  for (std::size_t start = 0; start < pending.size(); start += kParallel) {
    std::vector<std::thread> threads;
    // Only files still without an error are flushed.
    for (std::size_t i = start; i < std::min(pending.size(), start + kParallel); ++i)
      if (pending[i]->ok()) threads.emplace_back([f = pending[i].get()] { f->finish(); });
    for (auto& t : threads) t.join();
  }
  bool allWritten = true;
  for (std::size_t i = 0; i < files.size(); ++i) {
    errors[i] = pending[i]->error();
    allWritten = allWritten && errors[i].empty();
  }
  std::set<fs::path> folders;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!errors[i].empty()) continue;
    // Files that failed keep their own error texts, and the rest get this note. Their temporaries
    // are unlinked when pending is destroyed.
    if (allOrNothing && !allWritten) {
      errors[i] = "not written: another file of the same batch failed";
      continue;
    }
    // Folders are not flushed per file. The set below collects each folder once so it is flushed
    // once after all renames.
    if (!pending[i]->commit(false)) {
      errors[i] = pending[i]->error();
      continue;
    }
    folders.insert(folderOf(files[i].first));
  }
  for (const fs::path& folder : folders) syncFolder(folder);
  return errors;
}

}  // namespace sv
