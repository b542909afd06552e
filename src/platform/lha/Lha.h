#pragma once
// LHA archives (".lzh"): extraction of every member into a folder, and the
// archive writer used to move files into an archive.
//
// Extraction reads with libarchive; member names are Shift-JIS (CP932) and
// are decoded before path separators are looked at (0x5C can be the second
// byte of a double-byte character). Members are written only as regular
// files inside the destination: absolute names, "..", drive letters, links
// and devices are refused and reported.
//
// The writer makes level-2 headers (with the 0x00 header-CRC extended header)
// and compresses each member with -lh5-, storing it as -lh0- when that does
// not make it smaller.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace sv::lha {

struct ExtractResult {
  std::vector<std::string> extracted;  // UTF-8 names of the files written, relative to the destination
  std::vector<std::string> refused;    // "name: reason" for members not written because unsafe
  std::vector<std::string> errors;     // archive-level or member-level read/write errors
  bool ok() const { return refused.empty() && errors.empty(); }
  // First problem as one line, empty when ok().
  std::string firstProblem() const;
};

// How much one archive may expand to. A race-day data file is at most a
// few megabytes (the largest, the horse file of a full weekend, about 10 MB),
// so a member of more than 64 MiB or an archive of more than 256 MiB is not
// race-day data but a damaged archive or a decompression bomb: it is refused
// before it fills memory or the disk.
struct ExtractLimits {
  std::uint64_t memberBytes = std::uint64_t{64} << 20;
  std::uint64_t archiveBytes = std::uint64_t{256} << 20;
};

// Extracts all members of archive into destination (which must exist).
// A member whose decoded size differs from its header's, that exceeds the
// limits or whose name (ASCII case ignored) came before is not kept.
ExtractResult extractAll(const std::filesystem::path& archive, const std::filesystem::path& destination,
                         const ExtractLimits& limits = {});

// One member to write. name holds the stored bytes (CP932), as given.
struct Member {
  std::string name;
  std::string data;
  std::time_t mtime = 0;
  std::uint16_t unixMode = 0100644;  // file type and permission bits as stored in the archive
};

enum class Compression { Lh5, Stored };

// The bytes of a whole archive holding members in order. Lh5 compresses each
// member and falls back to -lh0- per member when that is not smaller.
std::string encodeArchive(const std::vector<Member>& members, Compression compression = Compression::Lh5);

// Reads every regular member of an archive into memory; names become CP932
// bytes again. Returns an error text (empty on success).
std::string readMembers(const std::filesystem::path& archive, std::vector<Member>& members);

struct MoveResult {
  std::vector<std::filesystem::path> moved;  // sources now in the archive and removed
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// Moves files into archive: each becomes a member named after the file
// (replacing a member of the same name, ASCII case ignored; others are
// kept). The new archive goes to a temporary file beside it and is renamed
// into place; the sources are removed only after that succeeded.
MoveResult moveIntoArchive(const std::filesystem::path& archive,
                           const std::vector<std::filesystem::path>& files);

}  // namespace sv::lha
