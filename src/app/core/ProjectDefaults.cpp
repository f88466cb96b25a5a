#include "app/core/ProjectDefaults.h"

#include "app/settings/AppSettings.h"
#include "datamodel/DVDAlbumImage.h"

#include <QRandomGenerator>

BOOL ApplyAlbumDefaults(CDVDAlbumBase* album)
{
    if (!album)
        return TRUE;
    CAppSettings* settings = GetAppSettings();
    if (auto* photos = dynamic_cast<CDVDAlbumImage*>(album))
        settings->m_transition.ApplyToAlbum(photos);
    album->SetDVDSubtitleFont(settings->m_subtitleFont.m_font);
    return TRUE;
}

QString PickDefaultMenuTemplateName()
{
    static const char* const names[] = {"00party.xml", "19basic.xml", "64Xmas.xml", "69Vacation.xml"};
    return QString::fromLatin1(names[QRandomGenerator::global()->bounded(4)]);
}
