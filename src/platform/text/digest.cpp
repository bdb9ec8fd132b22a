/*
 * Hashes the bytes with 64-bit FNV-1a, byte by byte, and returns sixteen zero-padded lower-case
 * hex digits.
 */
#include "platform/text/digest.h"

#include <cstdint>
#include <cstdio>

namespace platform::text {

std::string digest(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace platform::text
