#pragma once
// The -lh5- compression of LHA: LZSS over an 8 KB window (matches of 3 to
// 256 bytes) whose literals, lengths and distances are coded with static
// Huffman trees sent at the start of every block.
#include <string>
#include <string_view>

namespace sv::lha {

// The compressed bit stream of data (without any header).
std::string compressLh5(std::string_view data);

}  // namespace sv::lha
