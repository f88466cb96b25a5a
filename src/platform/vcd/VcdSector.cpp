#include "platform/vcd/VcdSector.h"

#include <array>
#include <cstring>

namespace {

// EDC tables for eight bytes at a time (slicing): table[0] is the plain
// byte-wise table of the reflected polynomial 0xD8018001.
struct EdcTables {
    std::uint32_t t[8][256];
    EdcTables()
    {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t e = i;
            for (int k = 0; k < 8; ++k)
                e = (e >> 1) ^ ((e & 1) ? 0xD8018001u : 0u);
            t[0][i] = e;
        }
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};
const EdcTables kEdc;

// GF(2^8) with x^8 + x^4 + x^3 + x^2 + 1: f[a] = a * x, b[a ^ f[a]] = a
// (division by x + 1).
struct EccTables {
    std::uint8_t f[256], b[256];
    EccTables()
    {
        for (std::uint32_t i = 0; i < 256; ++i) {
            const std::uint32_t j = (i << 1) ^ ((i & 0x80) ? 0x11D : 0);
            f[i] = std::uint8_t(j);
            b[i ^ j] = std::uint8_t(i);
        }
    }
};
const EccTables kEcc;

const std::uint8_t kSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// One parity pass of the product code over the 2236 (P) or 2236 + 172 (Q)
// bytes from offset 12: majors vectors of minors byte-pairs each.
void EccPass(const std::uint8_t* src, std::uint32_t majors, std::uint32_t minors, std::uint32_t majorMult,
             std::uint32_t minorInc, std::uint8_t* dst)
{
    const std::uint32_t size = majors * minors;
    for (std::uint32_t major = 0; major < majors; ++major) {
        std::uint32_t index = (major >> 1) * majorMult + (major & 1);
        std::uint8_t a = 0, b = 0;
        for (std::uint32_t minor = 0; minor < minors; ++minor) {
            const std::uint8_t t = src[index];
            index += minorInc;
            if (index >= size)
                index -= size;
            a ^= t;
            b ^= t;
            a = kEcc.f[a];
        }
        a = kEcc.b[kEcc.f[a] ^ b];
        dst[major] = a;
        dst[major + majors] = a ^ b;
    }
}

void PutLe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

void WriteHeader(std::uint8_t* out, std::uint32_t lsn)
{
    std::memcpy(out, kSync, sizeof kSync);
    VcdMsf(lsn + 150, out + 12);
    out[15] = 2;
}

} // namespace

std::uint8_t VcdBcd(unsigned v)
{
    v &= 0xFF;
    return std::uint8_t((v / 10) * 16 + v % 10);
}

void VcdMsf(std::uint32_t a, std::uint8_t out[3])
{
    out[0] = VcdBcd(a / 4500);
    out[1] = VcdBcd(a / 75 % 60);
    out[2] = VcdBcd(a % 75);
}

std::uint32_t VcdEdc(const std::uint8_t* p, std::size_t n)
{
    std::uint32_t e = 0;
    while (n >= 8) {
        const std::uint32_t lo = e ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                                      | std::uint32_t(p[3]) << 24);
        e = kEdc.t[7][lo & 0xFF] ^ kEdc.t[6][(lo >> 8) & 0xFF] ^ kEdc.t[5][(lo >> 16) & 0xFF]
            ^ kEdc.t[4][lo >> 24] ^ kEdc.t[3][p[4]] ^ kEdc.t[2][p[5]] ^ kEdc.t[1][p[6]] ^ kEdc.t[0][p[7]];
        p += 8;
        n -= 8;
    }
    while (n--)
        e = (e >> 8) ^ kEdc.t[0][(e ^ *p++) & 0xFF];
    return e;
}

void VcdEcc(std::uint8_t s[kCdSectorSize])
{
    std::uint8_t saved[4];
    std::memcpy(saved, s + 12, 4);
    std::memset(s + 12, 0, 4);
    EccPass(s + 12, 86, 24, 2, 86, s + 2076);
    EccPass(s + 12, 52, 43, 86, 88, s + 2248);
    std::memcpy(s + 12, saved, 4);
}

void VcdBuildSector(std::uint8_t out[kCdSectorSize], std::uint32_t lsn, const std::uint8_t* data,
                    std::uint8_t file_number, std::uint8_t channel, std::uint8_t submode, std::uint8_t coding)
{
    std::memset(out, 0, kCdSectorSize);
    const std::uint8_t sub[4] = {file_number, channel, submode, coding};
    std::memcpy(out + 16, sub, 4);
    std::memcpy(out + 20, sub, 4);
    if (submode & SmForm2) {
        if (data)
            std::memcpy(out + 24, data, kForm2DataSize);
        PutLe32(out + 2348, VcdEdc(out + 16, 2332));
    } else {
        if (data)
            std::memcpy(out + 24, data, kForm1DataSize);
        PutLe32(out + 2072, VcdEdc(out + 16, 2056));
        VcdEcc(out); // bytes 12-15 are still zero here
    }
    WriteHeader(out, lsn);
}

void VcdBuildRawSector(std::uint8_t out[kCdSectorSize], std::uint32_t lsn, const std::uint8_t* data2336)
{
    std::memset(out, 0, 16);
    std::memcpy(out + 16, data2336, kMode2RawSize);
    WriteHeader(out, lsn);
}
