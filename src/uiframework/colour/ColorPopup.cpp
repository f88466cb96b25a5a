#include "uiframework/colour/ColorPopup.h"

#include "uiframework/colour/ColorMenuButton.h"
#include "uiframework/bars/ToolbarMenuButton.h"

CColorPopup::CColorPopup(const QList<COLORREF>& colors, COLORREF selected, const QString& automaticText,
                         const QString& otherText, const QString& documentCaption,
                         const QList<COLORREF>& documentColors, int columns, int rowsDockedHorizontally,
                         int columnsDockedVertically, COLORREF automaticColor, UINT commandId,
                         CUIFColorButton* parentButton)
    : m_colorBar(new CUIFColorBar(this, colors, selected, automaticText, otherText, documentCaption, documentColors,
                                  columns, rowsDockedHorizontally, columnsDockedVertically, automaticColor, commandId,
                                  parentButton))
{
}

CColorPopup::~CColorPopup() = default;

CUIFPopupMenuBar* CColorPopup::CreateMenuBar()
{
    return m_colorBar;
}

void CColorPopup::FillMenuBar()
{
    m_colorBar->Create(this);
}

CUIFToolBar* CColorPopup::CreateTearOffBar(QWidget* host)
{
    auto* owner = dynamic_cast<CUIFColorMenuButton*>(GetOwnerButton());
    if (!owner)
        return nullptr;
    auto* torn = new CUIFColorBar(*m_colorBar, owner->nID, host);
    torn->setWindowFlags(Qt::Tool);
    torn->setAttribute(Qt::WA_DeleteOnClose);
    torn->setWindowTitle(CUIFToolbarButton::StripMnemonics(owner->strText));
    torn->commandSink = commandSink;
    torn->SetCommandRouter(router);
    torn->Create(host);
    return torn;
}
