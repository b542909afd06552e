#pragma once
// The -lh5- compression of LHA: LZSS over an 8 KB window (matches of 3 to
// 256 bytes) whose literals, lengths and distances are coded with static
// Huffman trees sent at the start of every block.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sv::lha {

// The compressed bit stream of data (without any header).
std::string compressLh5(std::string_view data);

// Prefix-code lengths for symbol frequencies, at most 16 bits each and with
// a Kraft sum of exactly 1 (0 for unused symbols; a lone used symbol gets 0
// too, as it is sent without bits).
std::vector<std::uint8_t> codeLengths(const std::vector<std::uint32_t>& freq);

}  // namespace sv::lha
