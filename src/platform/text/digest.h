// A digest of bytes, to tell one content from another.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// FNV-1a over the bytes, 64 bits, as 16 lower-case hex digits. Not a
// protection against deliberate collisions.
std::string digest(std::string_view bytes);

}  // namespace platform::text
