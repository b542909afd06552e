#pragma once
// Shift-JIS (code page 932) text: the encoding of every file this program
// reads and writes. Inside the program texts are UTF-8 std::string.
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// CP932 bytes to UTF-8. Invalid or cut-off bytes become U+FFFD; never throws.
std::string cp932ToUtf8(std::string_view bytes);

// UTF-8 to CP932. Characters CP932 cannot hold become '?'.
std::string utf8ToCp932(std::string_view utf8);

// UTF-8 to CP932; nullopt when any character cannot be encoded.
std::optional<std::string> utf8ToCp932Strict(std::string_view utf8);

// Bytes [offset, offset + width) of a record (0-based), clipped to the
// record, decoded to UTF-8. The one way every record reader cuts a field.
std::string field(std::string_view record, std::size_t offset, std::size_t width);

// Same cut, raw CP932 bytes (clipped, never throws).
std::string_view fieldBytes(std::string_view record, std::size_t offset, std::size_t width);

// Number of bytes of the CP932 form of a UTF-8 text (a double-byte character counts 2).
std::size_t sjisByteLength(std::string_view utf8);

}  // namespace sv
