// Number texts: formatting with decimals, strict parsing and interval checks.

#include "controls/ControlStrings.h"
#include "controls/numeric/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

TEST(NumberFormat, FormatsWithDecimalsAndTrimsZeros)
{
    struct Case {
        double v;
        int decimals;
        bool trim;
        const char* text;
    };
    const Case cases[] = {
        {2.5, 2, true, "2.5"},      {2.5, 2, false, "2.50"}, {3.0, 2, true, "3"},      {100.0, -1, true, "100"},
        {0.126, 2, true, "0.13"},   {1e-20, 2, true, "1e-20"}, {1.5e-20, 3, true, "1.5e-20"},
        {-12.0, 0, true, "-12"},    {12.340, 3, true, "12.34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumberValue(c.v, c.decimals, c.trim), QString::fromLatin1(c.text)) << c.v;
}

TEST(NumberFormat, ParsesOneNumberBetweenBlanksOnly)
{
    struct Case {
        const char* text;
        bool ok;
        double v;
    };
    const Case cases[] = {
        {" \t12.5 \t", true, 12.5}, {"12.5a", false, 0}, {"", false, 0}, {"0", true, 0},
        {"0.0", true, 0},           {"-0", false, 0},    {".0", false, 0}, {"-3.25", true, -3.25},
        {"1e3", true, 1000},        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(ParseDouble(QString::fromLatin1(c.text), &v) != FALSE, c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.text;
        }
    }
}

// The application object sets LC_NUMERIC from the environment; with a German
// one the C library reads "0.00" as 0 followed by ".00". The controls write
// their numbers with a '.', so they read them with a '.' too.
TEST(NumberFormat, ReadsTheDotWhateverTheNumberLocaleIs)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            comma = name;
            break;
        }
    if (!comma) {
        std::setlocale(LC_NUMERIC, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    struct Case {
        const char* text;
        bool ok;
        double v;
    };
    const Case cases[] = {
        {"0.00", true, 0}, {"12.50", true, 12.5}, {" -3.25 ", true, -3.25}, {"+2.5", true, 2.5},
        {"1e3", true, 1000}, {"12,5", false, 0}, {"-0", false, 0}, {".0", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(ParseDouble(QString::fromLatin1(c.text), &v) != FALSE, c.ok) << c.text << " in " << comma;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.text << " in " << comma;
        }
    }
    const char* end = nullptr;
    EXPECT_DOUBLE_EQ(ReadCNumber("150.75%", &end), 150.75);
    EXPECT_STREQ(end, "%");
    // The interval's ends are read the same way: 0.25 lies below [0.5, 1.5].
    QString message;
    EXPECT_FALSE(CheckDoubleRange(0.25, QStringLiteral("[0.5, 1.5]"), &message));
    EXPECT_TRUE(CheckDoubleRange(1.25, QStringLiteral("[0.5, 1.5]"), &message));
    std::setlocale(LC_NUMERIC, before.c_str());
}

// Numbers beyond a double read as strtod reads them: too large is infinite,
// too small is zero, whatever the digits before the exponent.
TEST(NumberFormat, ReadsNumbersBeyondADoubleAsStrtodDoes)
{
    const char* end = nullptr;
    const struct {
        const char* text;
        double v;
    } outOfRange[] = {
        {"1e999", HUGE_VAL},   {"-1e999", -HUGE_VAL},  {"0.1e999", HUGE_VAL}, {"0.001e+400", HUGE_VAL},
        {"1e-999", 0.0},       {"-1e-999", -0.0},      {"1000e-999", 0.0},    {"100000e-99999999999999999999", 0.0},
        {"1e99999999999999999999", HUGE_VAL},
    };
    for (const auto& c : outOfRange) {
        EXPECT_EQ(ReadCNumber(c.text, &end), c.v) << c.text;
        EXPECT_EQ(*end, '\0') << c.text;
    }
    EXPECT_EQ(ReadCNumber(("1" + std::string(400, '0') + ".5").c_str()), HUGE_VAL);
    EXPECT_EQ(ReadCNumber(("0." + std::string(400, '0') + "1").c_str()), 0.0);
}

TEST(NumberFormat, ChecksIntervalsWithTheirMessages)
{
    struct Case {
        double v;
        const char* range;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {100, "Zoom Factor limit to [20.00, 500.00]", true, ""},
        {0, "(0, 10]", false, "Value is out of range. The valid value range is (0, 10]."},
        {10, "(0, 10]", true, ""},
        {5, "[-inf, 3]", false, "Value is out of range. The value should be less than or equal to 3"},
        {3, "[-inf, 3]", true, ""},
        {3, "(-~, 3)", false, "Value is out of range. The value should be less than 3"},
        {-1, "Pan X limit to [0, inf)", false,
         "Pan X limit to is out of range. The value should be greater than or equal to 0"},
        {0, "(0, ~)", false, "Value is out of range. The value should be greater than 0"},
        {101, "Pan X limit to [-100.00, 100.00]", false,
         "Pan X limit to is out of range. The valid value range is [-100.00, 100.00]."},
        {7, "no interval here", true, ""},
        {7, "broken ] , [", true, ""},
    };
    for (const Case& c : cases) {
        QString message = QStringLiteral("stale");
        EXPECT_EQ(CheckDoubleRange(c.v, QString::fromLatin1(c.range), &message) != FALSE, c.ok) << c.range;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.range;
    }
}

TEST(CheckDoubleRange, TheMessageIsInTheUsersLanguageOnceTheLoaderIsThere)
{
    SetControlStringLoader([](UINT id) {
        switch (id) {
        case kRangeValidId: return QStringLiteral("liegt außerhalb des gültigen Bereichs. Der gültige Bereich ist");
        case kRangeValueNameId: return QStringLiteral("Der Wert");
        default: return QString();
        }
    });
    QString message;
    EXPECT_FALSE(CheckDoubleRange(5, QStringLiteral("[1, 2]"), &message));
    EXPECT_EQ(message, QStringLiteral("Der Wert liegt außerhalb des gültigen Bereichs. Der gültige Bereich ist [1, 2]."));
    // A part the language lacks stays English.
    EXPECT_FALSE(CheckDoubleRange(5, QStringLiteral("Zoom (-inf, 3]"), &message));
    EXPECT_EQ(message, QStringLiteral("Zoom is out of range. The value should be less than or equal to 3"));
    SetControlStringLoader({});
}
