// Moving files into an archive: the new archive is complete on disk before
// any source file is removed.
#include <sys/stat.h>

#include "platform/Files.h"
#include "platform/lha/Lha.h"
#include "platform/lha/NameCodec.h"

namespace sv::lha {
namespace {

// Bytes in these ranges start a CP932 double-byte character; its second byte can fall in 'A'..'Z'
// and must not be folded.
bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// ASCII letters folded to lower case, double-byte characters kept as they are.
std::string foldedName(const std::string& cp932) {
  std::string out;
  out.reserve(cp932.size());
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(cp932[i]);
    // A lead byte that is the last byte has no partner and is handled like any single byte.
    if (isLeadByte(b) && i + 1 < cp932.size()) {
      out.push_back(cp932[i]);
      out.push_back(cp932[++i]);
    } else {
      out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b));
    }
  }
  return out;
}

}  // namespace

MoveResult moveIntoArchive(const std::filesystem::path& archive,
                           const std::vector<std::filesystem::path>& files) {
  MoveResult result;
  std::vector<Member> members;
  std::error_code ec;
  // With no archive, members stays empty and a new archive is built from the files alone.
  if (std::filesystem::exists(archive, ec)) {
    if (std::string e = readMembers(archive, members); !e.empty()) {
      result.errors.push_back(archive.filename().string() + ": " + e);
      return result;  // a damaged archive is left alone, and so are the files
    }
  }

  std::vector<std::filesystem::path> included;
  for (const auto& file : files) {
    const std::string shown = file.filename().string();
    // symlink_status looks at the entry itself, so a symbolic link is refused even when it points
    // to a regular file.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) {
      result.errors.push_back(shown + ": not a regular file");
      continue;
    }
    // A name that has no CP932 form, or converts to nothing, cannot become a member.
    auto name = utf8ToCp932Name(shown);
    if (!name || name->empty()) {
      result.errors.push_back(shown + ": name cannot be stored in the archive");
      continue;
    }
    FileRead read = readRegularFile(file);
    if (!read.ok()) {
      result.errors.push_back(shown + ": cannot be read: " + read.errorText());
      continue;
    }
    std::string data = std::move(read.bytes);
    struct stat st {};
    Member m;
    m.name = *name;
    m.data = std::move(data);
    // When stat fails, st stays zeroed, so the member gets mtime 0 and no permission bits.
    m.mtime = ::stat(file.c_str(), &st) == 0 ? st.st_mtime : 0;
    // Only the permission bits of the file are kept; the type is always a regular file.
    m.unixMode = static_cast<std::uint16_t>(S_IFREG | (st.st_mode & 0777));

    // Names differing only in ASCII case share a key: "Data.TXT" replaces a stored "data.txt".
    const std::string key = foldedName(m.name);
    bool replaced = false;
    for (Member& old : members) {
      if (foldedName(old.name) == key) {
        // The replacement takes the old member's place, so the order of members is kept.
        old = m;
        replaced = true;
        break;
      }
    }
    if (!replaced) members.push_back(std::move(m));
    included.push_back(file);
  }
  // When no file could be included, the archive on disk is left as it was.
  if (included.empty()) return result;

  std::string bytes;
  try {
    bytes = encodeArchive(members);
  } catch (const std::exception& e) {
    result.errors.push_back(archive.filename().string() + ": " + e.what());
    return result;
  }
  // The sources are still untouched here; if this write fails, every file stays where it was.
  if (std::string e = writeFileAtomic(archive, bytes); !e.empty()) {
    result.errors.push_back(e);
    return result;
  }
  for (const auto& file : included) {
    // remove returns false without an error when the file is already gone; that case is counted as
    // moved.
    if (std::filesystem::remove(file, ec) || !ec)
      result.moved.push_back(file);
    else
      result.errors.push_back(file.filename().string() + ": stored but not removed: " + ec.message());
  }
  return result;
}

}  // namespace sv::lha
