#include "platform/vcd/VcdSector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An independent reading of ECMA-130, written from its definitions rather
// than from the builder: the EDC polynomial is multiplied out here, checked
// bit by bit, and the P and Q parities are checked through their syndromes.

// (x^16 + x^15 + x^2 + 1)(x^16 + x^2 + x + 1) as a 33-bit polynomial.
std::uint64_t EdcPolynomial()
{
    const std::uint64_t a = (1ull << 16) | (1ull << 15) | (1ull << 2) | 1;
    const std::uint64_t b = (1ull << 16) | (1ull << 2) | (1ull << 1) | 1;
    std::uint64_t p = 0;
    for (int i = 0; i < 17; ++i)
        if ((b >> i) & 1)
            p ^= a << i;
    return p;
}

// The CRC with the bits of each byte taken least significant first: the
// remainder of the message over the polynomial, register reflected.
std::uint32_t BitwiseEdc(const std::uint8_t* d, std::size_t n)
{
    const std::uint64_t poly = EdcPolynomial();
    std::uint32_t reflected = 0; // bit i of the reflected register is the x^(31-i) coefficient
    for (int i = 0; i < 32; ++i)
        if ((poly >> i) & 1)
            reflected |= 1u << (31 - i);
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < n; ++k)
        for (int bit = 0; bit < 8; ++bit) {
            const std::uint32_t in = (d[k] >> bit) & 1;
            const std::uint32_t out = (r ^ in) & 1;
            r >>= 1;
            if (out)
                r ^= reflected;
        }
    return r;
}

std::uint8_t GfMul(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t p = 0;
    while (b) {
        if (b & 1)
            p ^= a;
        a = std::uint8_t((a << 1) ^ ((a & 0x80) ? 0x1D : 0)); // x^8 = x^4 + x^3 + x^2 + 1
        b >>= 1;
    }
    return p;
}

std::uint8_t GfPow(int e)
{
    std::uint8_t p = 1;
    for (int i = 0; i < e; ++i)
        p = GfMul(p, 2);
    return p;
}

// Syndromes of one code word v[0..n): s0 = sum v_i, s1 = sum v_i alpha^(n-1-i).
bool SyndromesZero(const std::vector<std::uint8_t>& v)
{
    std::uint8_t s0 = 0, s1 = 0;
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
        s0 ^= v[i];
        s1 ^= GfMul(v[i], GfPow(n - 1 - i));
    }
    return s0 == 0 && s1 == 0;
}

// Checks every P and Q code word of a Mode 2 Form 1 sector (header as zero).
bool ParityHolds(const std::uint8_t* sector)
{
    std::uint8_t s[2352];
    std::memcpy(s, sector, sizeof s);
    std::memset(s + 12, 0, 4);
    const std::uint8_t* w = s + 12; // 1170 words of two bytes from byte 12
    for (int plane = 0; plane < 2; ++plane) {
        for (int np = 0; np < 43; ++np) { // P: 43 columns of 26 words
            std::vector<std::uint8_t> v;
            for (int mp = 0; mp < 26; ++mp)
                v.push_back(w[2 * (43 * mp + np) + plane]);
            if (!SyndromesZero(v))
                return false;
        }
        for (int nq = 0; nq < 26; ++nq) { // Q: 26 diagonals of 45 words
            std::vector<std::uint8_t> v;
            for (int mq = 0; mq < 43; ++mq)
                v.push_back(w[2 * ((44 * mq + 43 * nq) % 1118) + plane]);
            v.push_back(w[2 * (1118 + nq) + plane]);
            v.push_back(w[2 * (1144 + nq) + plane]);
            if (!SyndromesZero(v))
                return false;
        }
    }
    return true;
}

} // namespace

TEST(VcdSector, HeaderAddressesAndMode)
{
    std::uint8_t s[2352];
    VcdBuildSector(s, 0, nullptr, 0, 0, 0x08, 0);
    const std::uint8_t sync[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_EQ(std::memcmp(s, sync, 12), 0);
    EXPECT_EQ(s[12], 0x00);
    EXPECT_EQ(s[13], 0x02);
    EXPECT_EQ(s[14], 0x00);
    EXPECT_EQ(s[15], 2);
    VcdBuildSector(s, 449849, nullptr, 0, 0, 0x20, 0);
    EXPECT_EQ(s[12], 0x99);
    EXPECT_EQ(s[13], 0x59);
    EXPECT_EQ(s[14], 0x74);
}

TEST(VcdSector, Form2SubheaderDataAndEdc)
{
    // Zero data under a zero subheader has a zero EDC.
    const std::vector<std::uint8_t> zeros(2332, 0);
    EXPECT_EQ(VcdEdc(zeros.data(), zeros.size()), 0u);
    std::uint8_t s[2352];
    VcdBuildSector(s, 10, nullptr, 0, 0, 0x20, 0);
    EXPECT_EQ(BitwiseEdc(s + 16, 2336), 0u);
    EXPECT_EQ(s[2072] | s[2076] | s[2300], 0); // no Form 1 parity in a Form 2 sector
    std::uint8_t data[2324];
    for (int i = 0; i < 2324; ++i)
        data[i] = std::uint8_t(i * 7);
    VcdBuildSector(s, 10, data, 1, 1, 0x62, 0x0F);
    const std::uint8_t sub[8] = {1, 1, 0x62, 0x0F, 1, 1, 0x62, 0x0F};
    EXPECT_EQ(std::memcmp(s + 16, sub, 8), 0);
    EXPECT_EQ(std::memcmp(s + 24, data, 2324), 0);
    EXPECT_EQ(BitwiseEdc(s + 16, 2336), 0u); // the stored EDC leaves no residue
}

TEST(VcdSector, Form1AgreesWithAnIndependentDecoder)
{
    std::uint8_t s[2352];
    VcdBuildSector(s, 0, nullptr, 0, 0, 0x08, 0);
    EXPECT_EQ(BitwiseEdc(s + 16, 2060), 0u);
    EXPECT_TRUE(ParityHolds(s));
    std::uint8_t data[2048];
    for (int i = 0; i < 2048; ++i)
        data[i] = std::uint8_t(i * 31 + 5);
    for (std::uint32_t lsn : {16u, 151u, 333333u}) {
        VcdBuildSector(s, lsn, data, 1, 0, 0x88, 0);
        EXPECT_EQ(BitwiseEdc(s + 16, 2060), 0u) << lsn;
        EXPECT_TRUE(ParityHolds(s)) << lsn;
        s[100] ^= 1; // one wrong byte breaks both checks
        EXPECT_NE(BitwiseEdc(s + 16, 2060), 0u);
        EXPECT_FALSE(ParityHolds(s));
    }
}

TEST(VcdSector, FastEdcMatchesTheBitwiseOne)
{
    std::vector<std::uint8_t> d(2341);
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = std::uint8_t(i * 13 + (i >> 3));
    for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 2056u, 2332u, 2341u})
        EXPECT_EQ(VcdEdc(d.data(), n), BitwiseEdc(d.data(), n)) << n;
}

TEST(VcdSector, RawSectorKeepsItsBytes)
{
    std::uint8_t raw[2336];
    for (int i = 0; i < 2336; ++i)
        raw[i] = std::uint8_t(i);
    std::uint8_t s[2352];
    VcdBuildRawSector(s, 75, raw);
    EXPECT_EQ(std::memcmp(s + 16, raw, 2336), 0);
    EXPECT_EQ(s[12], 0x00);
    EXPECT_EQ(s[13], 0x03); // 225 = 00:03:00
    EXPECT_EQ(s[15], 2);
    EXPECT_EQ(VcdBcd(99), 0x99);
    EXPECT_EQ(VcdBcd(256 + 42), 0x42);
}
