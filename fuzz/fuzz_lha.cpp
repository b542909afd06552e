// The LHA reader: any bytes as an archive, extracted into a private folder
// (small limits keep each run short) and read into memory as the capture
// archive's reader does. Nothing may be written outside the folder.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/lha/Lha.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const svfuzz::Profile& p = svfuzz::Profile::instance();
  const fs::path archive = p.dir(0) + "x.lzh", out = p.dir(1);
  std::ofstream(archive, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  sv::lha::extractAll(archive, out, sv::lha::ExtractLimits{1u << 20, 4u << 20});
  std::vector<sv::lha::Member> members;
  sv::lha::readMembers(archive, members);
  // Everything extracted stays inside the destination.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(p.folder()), ec))
    if (e.path().filename().string().rfind('d', 0) != 0 && e.path().filename() != "Sorvantatav.ini")
      __builtin_trap();
  p.clear();
  return 0;
}
