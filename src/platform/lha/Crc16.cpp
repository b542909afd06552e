/*
 * Computes the reflected CRC-16 with a 256-entry table built at compile time.
 */
#include "platform/lha/Crc16.h"

#include <array>

namespace sv::lha {
namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned r = i;
    // 0xA001 is 0x8005 bit-reversed, so the register shifts right and processes bits low first.
    for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xA001 : r >> 1;
    table[i] = static_cast<std::uint16_t>(r);
  }
  return table;
}

constexpr auto kTable = makeTable();

}  // namespace

// Results chain: passing an earlier result as crc continues the checksum over further bytes.
std::uint16_t crc16(std::string_view bytes, std::uint16_t crc) {
  for (unsigned char b : bytes) crc = static_cast<std::uint16_t>(kTable[(crc ^ b) & 0xFF] ^ (crc >> 8));
  return crc;
}

}  // namespace sv::lha
