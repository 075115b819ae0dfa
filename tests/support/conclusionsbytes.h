// A conclusions block built from its named fields (conclusionsblock.h),
// apart from the encoder, for files that hold any version of it; the CRC is
// the one the lab computes, itself checked against the standard check value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lab/conclusionsblock.h"

namespace vornak::test {

inline std::vector<uint8_t> ConclusionsBlockBytes(const std::string& content,
                                                  uint32_t version = kConclusionsVersion) {
    std::vector<uint8_t> b(std::begin(kConclusionsMagic), std::end(kConclusionsMagic));
    const auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put32(version);
    put32(static_cast<uint32_t>(content.size()));
    b.insert(b.end(), content.begin(), content.end());
    put32(Crc32(b.data(), b.size()));
    return b;
}

} // namespace vornak::test
