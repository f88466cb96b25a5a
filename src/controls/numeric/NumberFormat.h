#pragma once
// Number texts of the numeric controls: formatting with a number of decimals,
// strict parsing of a real number, and range checks written as interval text
// ("Zoom Factor limit to [20.00, 500.00]", "(0, 10]", "[-inf, 3]").

#include "platform/core/WinTypes.h"

#include <QString>

// decimals -1: "%g". Otherwise fixed ("%.<n>f") unless "%g" needs an exponent,
// then scientific ("%.<n>e"); with trimZeros, trailing zeros and then a
// trailing decimal point are removed (of the mantissa in scientific form).
QString FormatNumberValue(double v, int decimals, bool trimZeros, QChar decimalPoint = QLatin1Char('.'));

// strtod of the C locale, whatever LC_NUMERIC says: these controls write
// their numbers with a '.', and the application object sets LC_NUMERIC from
// the environment (a German one stops strtod at the '.'). Leading white space
// and a '+' are skipped; end (when given) is where the number ends, or the
// text itself when none starts there (the result is then 0).
double ReadCNumber(const char* text, const char** end = nullptr);

// Blanks and tabs around one real number, nothing else. A result of 0 counts
// only when the number starts with the digit 0 ("-0" and ".0" are refused).
BOOL ParseDouble(const QString& text, double* out);

// TRUE when v lies in the interval the text ends with (no interval: TRUE).
// Otherwise message says why, named by the text before the interval ("Value "
// when there is none). "-~"/"-inf" and "~"/"inf" leave a side open.
// The message's parts are control strings (English until the language layer
// installs its loader): IDS_RANGE_* of the language layer.
BOOL CheckDoubleRange(double v, const QString& range, QString* message);
inline constexpr UINT kRangeValidId = 57694;     // "is out of range. The valid value range is"
inline constexpr UINT kRangeGreaterId = 57695;   // "is out of range. The value should be greater than"
inline constexpr UINT kRangeLessId = 57696;      // "is out of range. The value should be less than"
inline constexpr UINT kRangeOrEqualId = 57697;   // "or equal to"
inline constexpr UINT kRangeValueNameId = 57698; // "Value"

