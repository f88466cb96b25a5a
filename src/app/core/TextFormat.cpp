#include "app/core/TextFormat.h"

namespace {

bool isFlag(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char(' ') || c == QLatin1Char('0') ||
           c == QLatin1Char('#');
}

} // namespace

QString FormatTextArgs(const QString& format, const QVariantList& args)
{
    QString out;
    int next = 0;
    const int n = format.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        int j = i + 1;
        QString spec = QStringLiteral("%");
        while (j < n && isFlag(format[j]))
            spec += format[j++];
        while (j < n && format[j].isDigit() && spec.size() < 8)
            spec += format[j++];
        if (j < n && format[j] == QLatin1Char('.')) {
            spec += format[j++];
            while (j < n && format[j].isDigit() && spec.size() < 12)
                spec += format[j++];
        }
        // Length modifiers carry no meaning here: every value is taken whole.
        while (j < n && (format[j] == QLatin1Char('l') || format[j] == QLatin1Char('h') ||
                         format[j] == QLatin1Char('z') || format[j] == QLatin1Char('I') ||
                         format[j] == QLatin1Char('6') || format[j] == QLatin1Char('4')))
            ++j;
        if (j >= n) {
            out += format.mid(i);
            break;
        }
        const QChar conv = format[j];
        const QVariant value = next < args.size() ? args[next] : QVariant();
        const QByteArray f = spec.toLatin1();
        switch (conv.toLatin1()) {
        case 'd':
        case 'i':
            out += QString::asprintf((f + "lld").constData(), value.toLongLong());
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            out += QString::asprintf((f + "ll" + conv.toLatin1()).constData(), value.toULongLong());
            break;
        case 'c': {
            const QString s = value.typeId() == QMetaType::QString ? value.toString().left(1)
                                                                    : QString(QChar(char16_t(value.toUInt())));
            out += s;
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            out += QString::asprintf((f + conv.toLatin1()).constData(), value.toDouble());
            break;
        case 's':
        case 'S':
            out += QString::asprintf((f + "s").constData(), value.toString().toUtf8().constData());
            break;
        default:
            // Not a conversion: keep the text, take no value.
            out += format.mid(i, j - i + 1);
            i = j;
            continue;
        }
        ++next;
        i = j;
    }
    return out;
}
