// Unpacking: any bytes as a race card ("h") or results ("i") archive, split
// into the profile's folders. The first byte picks the archive's letter.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "core/Settings.h"
#include "tavdata/unpack/Unpack.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const svfuzz::Profile& p = svfuzz::Profile::instance();
  const std::string name = std::string(1, "hij"[data[0] % 3]) + "020105.lzh";
  const fs::path archive = p.dir(0) + name;
  std::ofstream(archive, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  sv::unpack::UnpackFolders folders;
  for (int i = 0; i < 10; ++i) folders.dirs[static_cast<std::size_t>(i)] = p.dir(i);
  folders.backupFolder = p.folder() + "OldLzh/";
  folders.scratchParent = p.dir(9);
  folders.extractLimits = sv::lha::ExtractLimits{1u << 20, 4u << 20};
  sv::unpack::UnpackResult r = sv::unpack::UnpackArchive(archive, false, folders);
  (void)r.message();
  p.clear();
  return 0;
}
