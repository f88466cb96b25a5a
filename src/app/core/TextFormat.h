#pragma once
// printf-style formatting of a translated text whose values come as a list:
// the format comes from a language file, which a translator may have got
// wrong, so every conversion takes the next value in the type the conversion
// names ("%d" an integer, "%s" a text, "%.2f" a number), whatever the value
// holds; a missing value is 0 or empty, "%%" is a percent sign, and an
// unknown conversion is kept as it stands. Nothing a format says can read
// past the values or misread their types.

#include <QString>
#include <QVariantList>

QString FormatTextArgs(const QString& format, const QVariantList& args);
