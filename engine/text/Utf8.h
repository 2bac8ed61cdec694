#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

/// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view text);

}  // namespace engine::utf8
