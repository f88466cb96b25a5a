#include "mediaplatform/effects/AlbumEffectPlayers.h"

#include "platform/core/Paths.h"
#include "platform/log/Log.h"

#include <QFileInfo>

#include <cstring>

namespace effects {

namespace {

QString recordText(const char* field, size_t capacity)
{
    return QString::fromUtf8(field, qsizetype(strnlen(field, capacity)));
}

} // namespace

QHash<QString, QString> recordVariables(const TITLE_EFFECT_RECORD& record, const QString& defaultText)
{
    QHash<QString, QString> vars;
    QString text = recordText(record.szText, sizeof record.szText);
    text.remove(QLatin1Char('\r'));
    vars.insert(QStringLiteral("mytitle"), text.isEmpty() ? defaultText : text);
    if (record.nFontSize > 20 && record.nFontSize < 150)
        vars.insert(QStringLiteral("font_size"), QString::number(record.nFontSize));
    vars.insert(QStringLiteral("backgroundColor"), colourVariable(record.clrBackground));
    vars.insert(QStringLiteral("font_color"), colourVariable(record.clrFont));
    return vars;
}

namespace {

// stored when it exists, else the file of that name in the content folder's
// folder (empty when there is none).
QString resolveIn(const QString& stored, const QString& folder)
{
    if (stored.isEmpty())
        return QString();
    if (QFileInfo::exists(stored))
        return stored;
    const QString name = QFileInfo(QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const QString inContent = qfu::joinPath(qfu::joinPath(qfu::contentDir(), folder), name);
    return QFileInfo::exists(inContent) ? inContent : QString();
}

} // namespace

QString resolveEffectFile(const QString& stored, Sequence sequence)
{
    return resolveIn(stored, sequence == Sequence::Title ? QStringLiteral("title/effects")
                                                          : QStringLiteral("credit/effects"));
}

QString resolveThemeEffectFile(const QString& stored)
{
    return resolveIn(stored, QStringLiteral("theme/effects"));
}

std::unique_ptr<EffectPlayer> makeSequencePlayer(const CAlbumEffect& album, Sequence sequence, QSize size, int fps)
{
    const bool title = sequence == Sequence::Title;
    if (!(title ? album.HasTitleEffect() : album.HasCreditEffect()))
        return nullptr;
    const TITLE_EFFECT_RECORD& record = title ? *album.GetTitleRecord() : *album.GetCreditRecord();
    const QString defaultText = title ? album.GetDefaultAlbumName()
                                      : album.GetDefaultProgramName() + QLatin1Char('\n') + album.GetDefaultWebAddress();
    const QHash<QString, QString> vars = recordVariables(record, defaultText);
    const QString stored = recordText(record.szMoviePath, sizeof record.szMoviePath);
    const QString file = resolveEffectFile(stored, sequence);
    std::shared_ptr<const EffectDocument> doc;
    QString error;
    if (!file.isEmpty())
        doc = EffectDocument::load(file, vars, &error);
    if (!doc) {
        if (!stored.isEmpty())
            LogPrintf("Effect file %s not usable (%s); drawing the plain effect", qUtf8Printable(stored),
                      qUtf8Printable(error.isEmpty() ? QStringLiteral("not found") : error));
        doc = fallbackEffect(vars);
    }
    const int seconds = title ? album.GetTitleDuration() : album.GetCreditDuration();
    return std::make_unique<EffectPlayer>(doc, size, fps, seconds);
}

std::unique_ptr<EffectPlayer> makeThemePlayer(const CAlbumEffect& album, QSize size, int fps)
{
    if (!album.HasAlbumTheme())
        return nullptr;
    QString error;
    const QString stored = album.GetTheme()->strMoviePath;
    const QString file = resolveThemeEffectFile(stored);
    auto doc = EffectDocument::load(file.isEmpty() ? stored : file, {}, &error);
    if (!doc) {
        LogPrintf("Album theme %s not usable: %s", qUtf8Printable(album.GetTheme()->strMoviePath),
                  qUtf8Printable(error));
        return nullptr;
    }
    return std::make_unique<EffectPlayer>(doc, size, fps);
}

} // namespace effects
