#include "platform/core/Utf8Cut.h"

#include <gtest/gtest.h>

TEST(Utf8Cut, CutsBetweenCharactersWithinTheBytes)
{
    // "ä" two bytes, "€" three, the emoji four (a surrogate pair).
    const QString text = QStringLiteral("aä€") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    EXPECT_EQ(qfu::Utf8Bytes(text), 11);
    const struct { int bytes; qsizetype chars; } cases[] = {{11, 6}, {10, 5}, {9, 3}, {6, 3}, {5, 2}, {2, 1}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(qfu::CutToUtf8Bytes(text, c.bytes), text.left(c.chars)) << c.bytes;
}
