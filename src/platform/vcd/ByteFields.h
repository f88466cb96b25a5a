#pragma once
// The byte-level fields the disc's files share: big-endian numbers of the
// information and control files, and the 2048-byte sectors a size takes.

#include <cstdint>

// A 16-bit big-endian field (the value's low 16 bits).
inline void VcdPutBe16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 8);
    p[1] = std::uint8_t(v);
}

// A 32-bit big-endian field.
inline void VcdPutBe32(std::uint8_t* p, std::uint32_t v)
{
    VcdPutBe16(p, v >> 16);
    VcdPutBe16(p + 2, v);
}

// The Form 1 sectors (2048 bytes of data each) that bytes take.
inline std::uint32_t VcdSectorsOf(std::uint64_t bytes)
{
    return std::uint32_t((bytes + 2047) / 2048);
}
