#include "album/sheets/AlbumPropSheet.h"

#include "album/media/AlbumEditorSite.h"
#include "album/options/AlbumOptionsOneDlg.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "album/theme/AlbumThemeDlg.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

AlbumPropSheet::AlbumPropSheet(CAlbumEditorSite& site, QWidget* parent)
    : CAlbumSheetBase(kPageCount, parent)
    , m_site(site)
{
    setObjectName(QStringLiteral("AlbumPropSheet"));
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        for (QWidget* page : {static_cast<QWidget*>(m_photos), static_cast<QWidget*>(m_options),
                              static_cast<QWidget*>(m_preview), static_cast<QWidget*>(m_theme)})
            if (page)
                SendMessage(page, WM_PROJECT_CHANGED, w, l);
        return 1;
    });
}

AlbumPropSheet::~AlbumPropSheet() = default;

BOOL AlbumPropSheet::Create(QWidget* parent, UINT id)
{
    if (!CreateSheet(parent, id))
        return FALSE;
    LogPrintf("AlbumPropSheet begin to initalize ...");
    LogPrintf("AlbumPropSheet begin to initalize (1)...");
    m_photos = new AlbumPhotoDlg(m_site, this);
    m_photos->OnInitDialog();
    LogPrintf("AlbumPropSheet begin to initalize (2)...");
    m_options = new AlbumOptionsOneDlg(m_site, m_site, m_site, m_site, this);
    m_options->OnInitDialog();
    LogPrintf("AlbumPropSheet begin to initalize (3)...");
    m_theme = new CAlbumThemeDlg(m_site, m_site, m_site, this);
    m_theme->OnInitDialog();
    LogPrintf("AlbumPropSheet begin to initalize (4)...");
    m_preview = new AlbumPreviewContainer(m_site, m_site, this);
    m_preview->OnInitDialog();
    LogPrintf("AlbumPropSheet begin to initalize (6)...");

    AddPage(m_photos);
    AddPage(m_options);
    AddPage(m_theme);
    AddPage(m_preview);
    ShowPage(0);
    LogPrintf("AlbumPropSheet finishe to initalize ...");
    return TRUE;
}
