// Formatting a translated text with its values: every conversion takes the
// next value in its own type, whatever a translator wrote.

#include "app/core/TextFormat.h"

#include <gtest/gtest.h>

TEST(FormatTextArgs, ConversionsTakeTheirValuesSafely)
{
    const struct {
        const char* format;
        QVariantList args;
        const char* expected;
    } table[] = {
        {"Album no. %d", {3}, "Album no. 3"},
        {"%s - %s", {QStringLiteral("Show"), QStringLiteral("Glennary")}, "Show - Glennary"},
        {"%02d:%02d", {5, 7}, "05:07"},
        {"%ld MB of %I64d MB", {700, qint64(4480)}, "700 MB of 4480 MB"},
        {"%.2f%%", {12.345}, "12.35%"},
        {"%d%%", {50}, "50%"},
        {"%s", {42}, "42"},                        // a number where a text is asked
        {"%d", {QStringLiteral("x")}, "0"},        // a text where a number is asked
        {"%d and %d and %s", {1}, "1 and 0 and "}, // missing values
        {"no values %q here", {}, "no values %q here"},
        {"trailing %", {}, "trailing %"},
        {"Größe: %s", {QStringLiteral("Ä")}, "Größe: Ä"},
    };
    for (const auto& row : table)
        EXPECT_EQ(FormatTextArgs(QString::fromUtf8(row.format), row.args), QString::fromUtf8(row.expected))
            << row.format;
}
