#include "controls/numeric/NumberFormat.h"

#include "controls/ControlStrings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

QString trimmedFixed(QString s, QChar point)
{
    if (!s.contains(point))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    while (s.endsWith(point))
        s.chop(1);
    return s;
}

bool isOpenLow(const QString& t)
{
    return t == QLatin1String("-~") || t.compare(QLatin1String("-inf"), Qt::CaseInsensitive) == 0;
}

bool isOpenHigh(const QString& t)
{
    return t == QLatin1String("~") || t.compare(QLatin1String("inf"), Qt::CaseInsensitive) == 0;
}

// The power of ten of the first significant digit of the number in
// [p, stop) (digits, an optional point and fraction, an optional exponent),
// which tells an overflow from an underflow.
long long leadingPowerOfTen(const char* p, const char* stop)
{
    const char* e = std::find_if(p, stop, [](char c) { return c == 'e' || c == 'E'; });
    const char* point = std::find(p, e, '.');
    const char* first = std::find_if(p, e, [](char c) { return c >= '1' && c <= '9'; });
    long long power = first < point ? point - first - 1 : -(first - point);
    if (e != stop) {
        long long exponent = 0;
        const char* digits = e + 1 + (e[1] == '+');
        const auto [end, error] = std::from_chars(digits, stop, exponent);
        if (error == std::errc::result_out_of_range)
            exponent = e[1] == '-' ? -(1LL << 40) : (1LL << 40);
        power += exponent;
    }
    return power;
}

} // namespace

QString FormatNumberValue(double v, int decimals, bool trimZeros, QChar point)
{
    if (decimals < 0)
        return QString::asprintf("%g", v);
    const bool scientific = QString::asprintf("%g", v).contains(QLatin1Char('e'));
    QString s = scientific ? QString::asprintf("%.*e", decimals, v) : QString::asprintf("%.*f", decimals, v);
    if (point != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), point);
    if (!trimZeros || !s.contains(point))
        return s;
    if (!scientific)
        return trimmedFixed(s, point);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    return trimmedFixed(s.left(e), point) + s.mid(e);
}

double ReadCNumber(const char* text, const char** end)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+' && p[1] != '-' && p[1] != '+')
        ++p;
    double v = 0.0;
    const auto [stop, error] = std::from_chars(p, p + std::strlen(p), v);
    if (error == std::errc::invalid_argument) {
        if (end)
            *end = text;
        return 0.0;
    }
    if (error == std::errc::result_out_of_range) {
        // As strtod: too large is infinite, too small is zero.
        v = leadingPowerOfTen(*p == '-' ? p + 1 : p, stop) >= 0 ? HUGE_VAL : 0.0;
        if (*p == '-')
            v = -v;
    }
    if (end)
        *end = stop;
    return v;
}

BOOL ParseDouble(const QString& text, double* out)
{
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    while (*p == ' ' || *p == '\t')
        ++p;
    const char first = *p;
    const char* end = nullptr;
    const double v = ReadCNumber(p, &end);
    if (end == p || (v == 0.0 && first != '0'))
        return FALSE;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return FALSE;
    *out = v;
    return TRUE;
}

namespace {

// A part of the range message in the user's language (the language files
// trim their texts, so the parts carry no trailing blank; English until the
// language layer installs its loader).
QString part(UINT id, const char* english)
{
    const QString text = LoadControlString(id);
    return (text.isEmpty() ? QString::fromLatin1(english) : text) + QLatin1Char(' ');
}

} // namespace

BOOL CheckDoubleRange(double v, const QString& range, QString* message)
{
    if (message)
        message->clear();
    const qsizetype lowBracket = std::max(range.lastIndexOf(QLatin1Char('(')), range.lastIndexOf(QLatin1Char('[')));
    if (lowBracket < 0)
        return TRUE;
    const qsizetype comma = range.lastIndexOf(QLatin1Char(','));
    if (comma < 0 || comma < lowBracket)
        return TRUE;
    const qsizetype highBracket = std::max(range.lastIndexOf(QLatin1Char(')')), range.lastIndexOf(QLatin1Char(']')));
    if (highBracket < 0 || highBracket < comma || highBracket < lowBracket)
        return TRUE;
    const bool lowIn = range[lowBracket] == QLatin1Char('[');
    const bool highIn = range[highBracket] == QLatin1Char(']');
    const QString lowText = range.mid(lowBracket + 1, comma - lowBracket - 1).trimmed();
    const QString highText = range.mid(comma + 1, highBracket - comma - 1).trimmed();
    const bool hasLow = !isOpenLow(lowText);
    const bool hasHigh = !isOpenHigh(highText);
    const double low = hasLow ? ReadCNumber(lowText.toLatin1().constData()) : 0.0;
    const double high = hasHigh ? ReadCNumber(highText.toLatin1().constData()) : 0.0;
    QString name = range.left(lowBracket);
    if (name.isEmpty())
        name = part(kRangeValueNameId, "Value");
    QString why;
    if (hasLow && !hasHigh) {
        if (v <= low && !(lowIn && v == low))
            why = name + part(kRangeGreaterId, "is out of range. The value should be greater than")
                + (lowIn ? part(kRangeOrEqualId, "or equal to") : QString()) + lowText;
    } else if (hasLow && hasHigh) {
        if ((v <= low || v >= high) && !(lowIn && v == low) && !(highIn && v == high))
            why = name + part(kRangeValidId, "is out of range. The valid value range is")
                + range.mid(lowBracket, highBracket - lowBracket + 1) + QLatin1Char('.');
    } else if (hasHigh) {
        if (v >= high && !(highIn && v == high))
            why = name + part(kRangeLessId, "is out of range. The value should be less than")
                + (highIn ? part(kRangeOrEqualId, "or equal to") : QString()) + highText;
    }
    if (why.isEmpty())
        return TRUE;
    if (message)
        *message = why;
    return FALSE;
}
