#include "uiframework/colour/ColorButton.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/colour/ColorChooserDlg.h"
#include "uiframework/colour/ColorPopup.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CUIFColorButton::CUIFColorButton(QWidget* parent)
    : CUIFButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CUIFColorButton::~CUIFColorButton()
{
    if (m_popup)
        m_popup->CloseChain();
}

void CUIFColorButton::SetColor(COLORREF c)
{
    color = c;
    update();
}

void CUIFColorButton::UpdateColor(COLORREF c)
{
    SetColor(c);
    emit clicked();
}

void CUIFColorButton::RebuildPalette(const QList<COLORREF>* colours)
{
    palette = colours ? *colours : CUIFColorChooserDlg::DefaultPalette();
}

BOOL CUIFColorButton::ShowColorPopup()
{
    if (m_popup)
        return FALSE;
    auto* popup = new CColorPopup(colors, color, automaticText, otherText, QString(), {}, columns, 0, 0,
                                  automaticColor, 0, this);
    if (!colors.isEmpty())
        popup->GetColorBar()->Create(nullptr, &colors);
    m_popup = popup;
    const QPoint at = mapToGlobal(QPoint(0, height()));
    if (!popup->Create(this, at.x(), at.y(), CUIFMenu())) {
        m_popup = nullptr;
        delete popup;
        return FALSE;
    }
    return TRUE;
}

void CUIFColorButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        CUIFButton::mousePressEvent(event);
        return;
    }
    // The popup opens at the press; the button's own press tracking does not run.
    setFocus(Qt::MouseFocusReason);
    ShowColorPopup();
}

void CUIFColorButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Down) {
        ShowColorPopup();
        return;
    }
    CUIFButton::keyPressEvent(event);
}

QSize CUIFColorButton::SizeToContent(BOOL calcOnly)
{
    const QSize size(std::max(40, fontMetrics().height() * 3), fontMetrics().height() + 10);
    if (!calcOnly)
        resize(size);
    return size;
}

void CUIFColorButton::OnDraw(QPainter* dc, const QRect& r, UINT itemState)
{
    const CUIFGlobalState& g = theGlobalState;
    // The swatch, then the drop arrow at the right.
    const int arrow = CUIFMenuGlyphs::kCell + 4;
    QRect swatch = r.adjusted(3, 3, -(arrow + 2), -3);
    const COLORREF shown = (itemState & ODS_DISABLED) ? g.barShadowColor
                           : color == COLORREF(-1)     ? automaticColor
                                                       : color;
    if (swatch.isValid()) {
        dc->fillRect(swatch, UIFColor(shown == COLORREF(-1) ? g.faceColor : shown));
        FrameRect(*dc, swatch, g.shadowColor);
    }
    CUIFMenuGlyphs::DrawCentered(dc, CUIFMenuGlyphs::kArrowDown,
                                 QRect(r.right() - arrow, r.top(), arrow, r.height()));
}
