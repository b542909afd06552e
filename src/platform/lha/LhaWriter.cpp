// Level-2 LHA headers and the archive layout.
#include <stdexcept>

#include "platform/lha/Crc16.h"
#include "platform/lha/Lh5Encoder.h"
#include "platform/lha/Lha.h"

namespace sv::lha {
namespace {

void putLe16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void putLe32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void setLe16(std::string& out, std::size_t at, unsigned v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

constexpr unsigned char kExtHeaderCrc = 0x00;
constexpr unsigned char kExtFileName = 0x01;
constexpr unsigned char kExtUnixMode = 0x50;
constexpr unsigned char kExtUnixTime = 0x54;

// Extended header: type byte, data, then the size of the next one (filled later).
struct Ext {
  unsigned char type;
  std::string data;
  std::size_t size() const { return 1 + data.size() + 2; }
};

std::string header(const Member& m, const char* method, std::size_t packedSize, std::uint16_t dataCrc) {
  std::vector<Ext> exts;
  exts.push_back({kExtHeaderCrc, std::string(2, '\0')});
  exts.push_back({kExtFileName, m.name});
  std::string mode;
  putLe16(mode, m.unixMode);
  exts.push_back({kExtUnixMode, mode});

  constexpr std::size_t kFixed = 26;  // up to and including the first next-size field
  std::size_t total = kFixed;
  for (const Ext& e : exts) total += e.size();
  // A header whose size has a low byte of 0 would read as the end of the
  // archive; one more extended header moves it off that value.
  if ((total & 0xFF) == 0) {
    std::string t;
    putLe32(t, static_cast<std::uint32_t>(m.mtime));
    exts.push_back({kExtUnixTime, t});
    total += exts.back().size();
  }

  std::string h;
  h.reserve(total);
  putLe16(h, static_cast<unsigned>(total));
  h.append(method, 5);
  putLe32(h, static_cast<std::uint32_t>(packedSize));
  putLe32(h, static_cast<std::uint32_t>(m.data.size()));
  putLe32(h, static_cast<std::uint32_t>(m.mtime));
  h.push_back(0x20);  // MS-DOS attribute byte: archive
  h.push_back(2);     // header level
  putLe16(h, dataCrc);
  h.push_back('U');  // OS: Unix (the 0x50 extended header carries the mode)
  putLe16(h, static_cast<unsigned>(exts.front().size()));
  std::size_t crcAt = 0;
  for (std::size_t i = 0; i < exts.size(); ++i) {
    h.push_back(static_cast<char>(exts[i].type));
    if (exts[i].type == kExtHeaderCrc) crcAt = h.size();
    h += exts[i].data;
    putLe16(h, i + 1 < exts.size() ? static_cast<unsigned>(exts[i + 1].size()) : 0);
  }
  setLe16(h, crcAt, crc16(h));
  return h;
}

}  // namespace

std::string encodeArchive(const std::vector<Member>& members, Compression compression) {
  std::string out;
  for (const Member& m : members) {
    if (m.data.size() > 0xFFFFFFFFu || m.name.size() > 0xFF00)
      throw std::length_error("LHA member too large for a level-2 header");
    const std::uint16_t dataCrc = crc16(m.data);
    std::string packed;
    if (compression == Compression::Lh5 && !m.data.empty()) packed = compressLh5(m.data);
    if (compression == Compression::Lh5 && !m.data.empty() && packed.size() < m.data.size()) {
      out += header(m, "-lh5-", packed.size(), dataCrc);
      out += packed;
    } else {
      out += header(m, "-lh0-", m.data.size(), dataCrc);
      out += m.data;
    }
  }
  out.push_back('\0');  // end of archive
  return out;
}

}  // namespace sv::lha
