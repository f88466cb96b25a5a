#include "datamodel/DVDAlbumBase.h"

#include "platform/core/Paths.h"
#include "datamodel/DVDProject.h"

#include <QFileInfo>
#include <QSet>

#include <cstring>

CDVDAlbumBase::CDVDAlbumBase(CDVDProject* project) : m_project(project)
{
    ZeroRecord(m_menuFont);
}

CDVDAlbumBase::CDVDAlbumBase(const CDVDAlbumBase& other, CDVDProject* project)
    : m_project(project), m_name(other.m_name), m_menuFont(other.m_menuFont),
      m_subtitleFont(other.m_subtitleFont), m_effect(other.m_effect)
{
}

CDVDAlbumBase::~CDVDAlbumBase() = default;

void CDVDAlbumBase::Set_strAlbumName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    Put_bDirty(TRUE);
    // The name is shown by the disc menu, not by the album's own stream.
    if (m_project)
        m_project->Put_bMenuEncodeDirty(TRUE);
}

void CDVDAlbumBase::Put_bDirty(BOOL dirty)
{
    m_dirty = dirty ? TRUE : FALSE;
    if (m_dirty && m_project)
        m_project->Put_bDirty(TRUE);
}

void CDVDAlbumBase::MarkChanged()
{
    m_encodeDirty = TRUE;
    Put_bDirty(TRUE);
}

QString CDVDAlbumBase::Get_strEncodeFileAllName() const
{
    const QString folder = m_project ? m_project->Get_strTempFilePath() : QString();
    return folder + QStringLiteral("album_%1").arg(m_id, 4, 10, QLatin1Char('0'));
}

qint64 CDVDAlbumBase::Get_llMpegSize() const
{
    const QFileInfo fi(Get_strEncodeFileAllName() + QStringLiteral(".mpg"));
    return fi.isFile() ? fi.size() : 0;
}

void CDVDAlbumBase::SetAlbumMenuFont(const _DiscMenuFont& font)
{
    if (std::memcmp(&font, &m_menuFont, sizeof font) == 0)
        return;
    m_menuFont = font;
    Put_bDirty(TRUE);
    if (m_project)
        m_project->Put_bMenuEncodeDirty(TRUE);
}

void CDVDAlbumBase::SetDVDSubtitleFont(const CDVDSubtitleFont& font)
{
    if (font == m_subtitleFont)
        return;
    m_subtitleFont = font;
    MarkChanged();
}

void CDVDAlbumBase::SetAlbumTheme(const _ALBUM_THEME* theme)
{
    m_effect.SetTheme(theme ? *theme : _ALBUM_THEME());
    MarkChanged();
}

qint64 CDVDAlbumBase::GetOriginalFilesSize() const
{
    qint64 total = 0;
    QSet<QString> seen;
    for (const QString& f : GetReferencedFiles()) {
        if (!seen.contains(f)) {
            seen.insert(f);
            total += CDVDProject::TryGetFileSize(f);
        }
    }
    return total;
}
