#include "platform/core/FileNames.h"

void ReplaceControlChars(QString& text, QChar repl)
{
    for (QChar& c : text)
        if (c.unicode() >= 1 && c.unicode() <= 25)
            c = repl;
}

void SanitizeFileName(QString& name, QChar repl)
{
    static const QString forbidden = QStringLiteral(":/\\*?\"<>|");
    for (QChar& c : name)
        if (forbidden.contains(c))
            c = repl;
    ReplaceControlChars(name, repl);
}
