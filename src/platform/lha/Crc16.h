#pragma once
// CRC-16/ARC (polynomial 0x8005 reflected, initial 0): the checksum LHA
// archives keep for headers and member data.
#include <cstdint>
#include <string_view>

namespace sv::lha {

std::uint16_t crc16(std::string_view bytes, std::uint16_t crc = 0);

}  // namespace sv::lha
