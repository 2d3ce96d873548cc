#pragma once

#include <cstdint>
#include <string_view>

namespace zq7::fuzz {

// Saving and checking a password costs a third of a second of hashing, so one input in 4096,
// picked by all its bytes (any change picks anew), goes round; the rest are only checked.
inline bool GoesRound(std::string_view input) {
    std::uint32_t hash = 2166136261u;
    for (const char c : input)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash % 4096 == 0;
}

}  // namespace zq7::fuzz
