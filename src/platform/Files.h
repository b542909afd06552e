#pragma once
// The one way this program reads and replaces files.
//
// Reading opens regular files only (a FIFO, device or directory in place of a
// data file would block or never end) and stops at a size limit.
//
// Writing goes through AtomicFile: a hidden temporary file beside the target,
// written, flushed to disk, renamed over the target (or linked to a name that
// must not exist yet), and then the folder is flushed so the rename itself
// survives a power loss. The temporary name carries the writer's process id;
// the first write into a folder removes temporary files left there by writers
// that no longer run (killed or crashed).
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sv {

// Opens a regular file read-only without blocking on special files. Returns
// a descriptor, or -1 with errno set (ENOENT, EACCES, EISDIR, ENODEV for a
// FIFO, device or socket, ...).
int openRegularFile(const std::filesystem::path& path);

struct FileRead {
  std::string bytes;
  int error = 0;  // 0, an errno value, EFBIG when the file exceeds the limit
  bool ok() const { return error == 0; }
  bool missing() const;  // no file at that path (ENOENT, ENOTDIR)
  std::string errorText() const;
};

inline constexpr std::size_t kDefaultReadLimit = std::size_t{256} << 20;

// The whole content of a regular file of at most maxBytes bytes.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes = kDefaultReadLimit);

// A file of fixed-length records, opened once (regular files only) and read
// by record number.
class FixedRecordFile {
 public:
  FixedRecordFile(const std::filesystem::path& path, std::size_t recordLength);
  ~FixedRecordFile();
  FixedRecordFile(const FixedRecordFile&) = delete;
  FixedRecordFile& operator=(const FixedRecordFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  long long size() const { return size_; }
  // Record index (from 1); nullopt when the file is not open, on a read error
  // or when the record starts at or past the end. A last record cut short is
  // returned as far as it goes.
  std::optional<std::string> read(long long index) const;

 private:
  int fd_ = -1;
  std::size_t length_;
  long long size_ = 0;
};

// Text for an errno value of the functions above ("not a regular file" for ENODEV).
std::string fileErrorText(int error);

// Flushes a folder's entries (after a rename or link in it). False on error.
bool syncFolder(const std::filesystem::path& folder);

// Template for mkstemp of this process's hidden temporary file for `name`
// inside folder: "<folder>/.<name>~sorvanta-<pid>-XXXXXX".
std::string temporaryNameTemplate(const std::filesystem::path& folder, std::string_view name);

// True for a name made by temporaryNameTemplate; pid receives its writer's id.
bool isTemporaryName(std::string_view fileName, pid_t* pid = nullptr);

// Removes temporary files of our naming in folder whose writer no longer runs
// (or that are older than a day). Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

// Makes a private scratch folder "<parent>/<prefix><pid>-XXXXXX", after
// removing (with their contents) the folders of that naming in parent whose
// process no longer runs or that are older than a day. Empty on failure.
std::filesystem::path makeScratchFolder(const std::filesystem::path& parent, std::string_view prefix);

// What committing does to a target that is there and marked read-only (its
// owner may not write it): Replace it all the same (the rename needs only the
// folder's permission), or Keep it and fail. The mode bits decide, not
// whether writing it would be denied: the superuser may write every file.
enum class ReadOnlyTarget { Replace, Keep };

// True when path names a file (or a link to one) without its owner's write
// permission.
bool isReadOnlyFile(const std::filesystem::path& path);

// A file being written beside its target; removed unless committed.
class AtomicFile {
 public:
  // Creates the temporary file in folder for the target name `name`.
  AtomicFile(const std::filesystem::path& folder, std::string_view name,
             std::optional<std::filesystem::perms> perms = std::nullopt,
             ReadOnlyTarget readOnly = ReadOnlyTarget::Replace);
  explicit AtomicFile(const std::filesystem::path& target,
                      std::optional<std::filesystem::perms> perms = std::nullopt,
                      ReadOnlyTarget readOnly = ReadOnlyTarget::Replace);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::filesystem::path& temporaryPath() const { return temp_; }

  // Appends bytes; false (and error()) on failure.
  bool write(std::string_view bytes);
  // Flushes the content to disk and closes it; false on failure.
  bool finish();
  // finish(), then renames over folder/name, then flushes the folder (a
  // batch of files flushes its folders once, after the last rename). With
  // ReadOnlyTarget::Keep a read-only target is left as it is and this fails.
  bool commit(bool flushFolder = true);
  // finish(), then gives the content the name target without replacing a
  // file of that name. Returns 0, EEXIST when the name is taken, or another errno.
  int commitWithoutReplacing(const std::filesystem::path& target);

 private:
  void fail(const std::string& what, int err);
  std::filesystem::path folder_, target_, temp_;
  std::string error_;
  ReadOnlyTarget readOnly_;
  int fd_ = -1;
  bool finished_ = false, committed_ = false;
};

// Writes bytes atomically. perms: permissions of the new file (default 0644);
// readOnly: what happens to a read-only file of that name.
// Returns an error text, empty on success.
std::string writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                            std::optional<std::filesystem::perms> perms = std::nullopt,
                            ReadOnlyTarget readOnly = ReadOnlyTarget::Replace);

// Writes several files as one batch: all are written and flushed to disk
// together (one journal commit instead of one per file) before any is renamed
// over its target. With allOrNothing, nothing is renamed when any file failed
// to be written. Returns one error text per file, empty for each file written.
std::vector<std::string> writeFilesAtomic(
    const std::vector<std::pair<std::filesystem::path, std::string>>& files,
    std::optional<std::filesystem::perms> perms = std::nullopt, bool allOrNothing = false);

}  // namespace sv
