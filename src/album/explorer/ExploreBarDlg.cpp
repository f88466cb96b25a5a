#include "album/explorer/ExploreBarDlg.h"

#include "app/core/WindowRegistry.h"
#include "app/lang/Translator.h"
#include "ui/ControlIds.h"

ExploreBarDlg::ExploreBarDlg(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
{
    setObjectName(QStringLiteral("ExploreBarDlg"));
    qfu::setControlId(this, IDD);
}

BOOL ExploreBarDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    GetWindowRegistry()->m_pExploreBar = this;
    return TRUE;
}
