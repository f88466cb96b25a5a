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

// Blanks and tabs around one real number, nothing else. A result of 0 counts
// only when the number starts with the digit 0 ("-0" and ".0" are refused).
BOOL ParseDouble(const QString& text, double* out);

// TRUE when v lies in the interval the text ends with (no interval: TRUE).
// Otherwise message says why, named by the text before the interval ("Value "
// when there is none). "-~"/"-inf" and "~"/"inf" leave a side open.
BOOL CheckDoubleRange(double v, const QString& range, QString* message);
