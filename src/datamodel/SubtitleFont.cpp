#include "datamodel/SubtitleFont.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QStringList& charsets()
{
    // Subtitle files are written in UTF-8, so that is the character set
    // every subtitle file declares.
    static const QStringList list{QStringLiteral("UTF-8")};
    return list;
}

QString defaultFontFile()
{
    const QString dir = CDVDSubtitleFont::GetSystemFontDirectory();
    const QString dejavu = dir + QStringLiteral("/DejaVuSans.ttf");
    if (QFileInfo::exists(dejavu))
        return dejavu;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : dir + QLatin1Char('/') + files.first();
}

} // namespace

CDVDSubtitleFont::CDVDSubtitleFont() : m_charset(charsets().first()), m_fontFile(defaultFontFile()) {}

CStringArray CDVDSubtitleFont::GetCharsetInfoArray()
{
    return charsets();
}

int CDVDSubtitleFont::GetCharsetIndex(const QString& name)
{
    const QStringList& list = charsets();
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString CDVDSubtitleFont::GetCharsetNameFromIndex(int index)
{
    const QStringList& list = charsets();
    return (index >= 0 && index < list.size()) ? list.at(index) : QString();
}

QString CDVDSubtitleFont::GetSystemFontDirectory()
{
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/truetype/liberation",
        "/usr/share/fonts/truetype/freefont",
    };
    for (const char* c : kCandidates)
        if (QFileInfo(QString::fromLatin1(c)).isDir())
            return QString::fromLatin1(c);
    return QStringLiteral("/usr/share/fonts/truetype");
}
