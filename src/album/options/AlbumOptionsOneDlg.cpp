#include "album/options/AlbumOptionsOneDlg.h"

#include "app/core/WindowRegistry.h"
#include "app/lang/Translator.h"
#include "messages/MessageIds.h"
#include "ui/ControlIds.h"

AlbumOptionsOneDlg::AlbumOptionsOneDlg(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
{
    setObjectName(QStringLiteral("AlbumOptionsOneDlg"));
    qfu::setControlId(this, IDD);
    // A new project or an open replaces every album: the page forgets its
    // album without writing to it.
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        m_album = nullptr;
        return 1;
    });
}

BOOL AlbumOptionsOneDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    GetWindowRegistry()->m_pAlbumOptionsPage = this;
    return TRUE;
}
