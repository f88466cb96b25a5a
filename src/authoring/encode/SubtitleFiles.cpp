#include "authoring/encode/SubtitleFiles.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"

#include <QFile>

#include <algorithm>

QString XmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("&quot;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c; break;
        }
    }
    return out;
}

bool AlbumHasSubtitles(const CDVDAlbumImage& album)
{
    for (int i = 0; i < album.GetDVDImageCount(); ++i) {
        const CDVDImage* slide = album.GetDVDImage(i);
        if (slide && !slide->Get_strSubtitle(nullptr).isEmpty())
            return true;
    }
    return false;
}

QByteArray SubtitleScriptText(const CDVDAlbumImage& album)
{
    QByteArray out;
    const int title = album.Get_nTitleDuration();
    for (int i = 0; i < album.GetDVDImageCount(); ++i) {
        const CDVDImage* slide = album.GetDVDImage(i);
        if (!slide)
            continue;
        const QString text = slide->Get_strSubtitle(nullptr);
        if (text.isEmpty())
            continue;
        const int start = album.Get_nSlideshowTimePos(i) + title;
        const int end = album.Get_nSlideshowLen(i) + title;
        out += QString::asprintf("%d\r\n%02d:%02d:%02d,%d --> %02d:%02d:%02d,%d\r\n", i + 1, start / 3600,
                                 start / 60 % 60, start % 60, 100, end / 3600, end / 60 % 60, end % 60, 100)
                   .toUtf8();
        out += text.toUtf8();
        out += "\r\n\r\n";
    }
    return out;
}

QByteArray SubpictureControlText(const QString& scriptPath, int fontSize, const QString& fontFile, bool pal, bool wide)
{
    // The font's file name without its folder: spumux looks fonts up by name.
    QString fontName = fontFile;
    const int cut = std::max(fontName.lastIndexOf(QLatin1Char('\\')), fontName.lastIndexOf(QLatin1Char('/')));
    if (cut >= 0)
        fontName = fontName.mid(cut + 1);
    const QString fps = pal ? QStringLiteral("25") : QStringLiteral("29.97");
    QString t;
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");
    t += QStringLiteral("<subpictures>\r\n");
    t += QStringLiteral("\t<stream>\r\n");
    t += QStringLiteral("\t\t<textsub filename=\"%1\" characterset=\"%2\" \r\n")
             .arg(XmlEscape(scriptPath), QString::fromLatin1(kSubtitleScriptCharset));
    t += QStringLiteral("\t\t\t\tfontsize=\"%1\" font=\"%2\" horizontal-alignment=\"center\" \r\n")
             .arg(fontSize)
             .arg(XmlEscape(fontName));
    t += QStringLiteral("\t\t\t\tvertical-alignment=\"bottom\" left-margin=\"60\" right-margin=\"60\" \r\n");
    t += QStringLiteral("\t\t\t\ttop-margin=\"20\" bottom-margin=\"30\" subtitle-fps=\"%1\" \r\n").arg(fps);
    t += QStringLiteral("\t\t\t\tmovie-fps=\"%1\" movie-width=\"%2\" movie-height=\"%3\"  \r\n")
             .arg(fps)
             .arg(720)
             .arg(pal ? 576 : 480);
    // spumux draws the text for the picture's shape: without it, captions on
    // a 16:9 picture (stretched by the player) come out a third wider.
    t += QStringLiteral("\t\t\t\taspect=\"%1\" \r\n").arg(wide ? QStringLiteral("16:9") : QStringLiteral("4:3"));
    t += QStringLiteral("\t\t/>\r\n");
    t += QStringLiteral("\t</stream> \r\n");
    t += QStringLiteral("</subpictures>\r\n");
    return t.toUtf8();
}

int WriteSubtitleScript(CDVDAlbumImage* album)
{
    if (!album)
        return 0;
    const QString path = album->Get_strEncodeFileAllName() + QStringLiteral("_.srt");
    LogPrintf("Create subtitle description file %s", qUtf8Printable(path));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LogPrintf("Create Text Subtitle script file(*.srt) %s error: %s", qUtf8Printable(path),
                  qUtf8Printable(file.errorString()));
        return 0;
    }
    const QByteArray text = SubtitleScriptText(*album);
    const qint64 written = file.write(text);
    if (written < 0)
        LogPrintf("Write Text Subtitle script file(*.srt) error: %s", qUtf8Printable(file.errorString()));
    else if (written != text.size())
        LogPrintf("Write Text Subtitle script file(*.srt) deny: dwWriteBytes=%lld dwWritenBytes=%lld",
                  (long long)text.size(), (long long)written);
    file.close();
    if (file.error() != QFileDevice::NoError) {
        LogPrintf("Close Text Subtitle script file(*.srt) handle error: %s", qUtf8Printable(file.errorString()));
        return 0;
    }
    LogPrintf("Create subtitle description file finished successfully");
    return written == text.size() ? 1 : 0;
}

int WriteSubpictureControlFile(CDVDAlbumImage* album)
{
    if (!album)
        return 1;
    const QString base = album->Get_strEncodeFileAllName();
    const QString path = base + QStringLiteral("_.xml");
    LogPrintf("Create subtitle control file %s", qUtf8Printable(path));
    const CDVDSubtitleFont& font = album->GetDVDSubtitleFont();
    const CDVDProject* project = album->GetProject();
    const bool pal = project ? project->GetOptionsData()->bPAL != 0 : true;
    const bool wide = project && DvdFormatForProject(*project).aspectCode == 3;
    const QByteArray text = SubpictureControlText(base + QStringLiteral("_.srt"), font.Get_nFontSize(),
                                                  font.Get_strFontFileName(), pal, wide);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
    LogPrintf("Create subtitle control file finished successfully");
    return 1;
}
