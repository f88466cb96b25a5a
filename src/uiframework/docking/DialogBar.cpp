#include "uiframework/docking/DialogBar.h"

#include "uiframework/foundation/CommandRouting.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScrollArea>
#include <QStyle>
#include <QVariant>

namespace {
const char* const kCommandProperty = "commandId";
}

CUIFDialogBar::CUIFDialogBar(QWidget* parent) : CUIFSizingControlBar(parent) {}

BOOL CUIFDialogBar::CreateWithPage(const QString& title, QWidget* parent, QWidget* page, QSize size, BOOL resizable,
                                   UINT id)
{
    if (!page)
        return FALSE;
    defaultSize = size.isEmpty() ? page->sizeHint() : size;
    sizable = resizable;
    if (!Create(title, parent, defaultSize, TRUE, id))
        return FALSE;
    // A bar given less room than its page asks for (a short window, a large
    // scale) scrolls the page instead of squeezing its controls over each
    // other. The scroller paints nothing: the bar's face shows through.
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    scroller->setWidget(page);
    SetContent(scroller);
    m_page = page;
    m_askedMin = GetMinSize();
    FitToPage();
    return TRUE;
}

void CUIFDialogBar::SetMinSize(QSize size)
{
    m_askedMin = size;
    FitToPage();
}

void CUIFDialogBar::FitToPage()
{
    if (!m_page || !sizable) {
        CUIFSizingControlBar::SetMinSize(m_askedMin);
        return;
    }
    m_page->ensurePolished();
    const int border = 2 * std::max(1, borderWidth);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Docked at a side: the border, one sizable edge and a scroll bar beside
    // the page's least width.
    const int leastWidth = m_page->minimumSizeHint().width() + scrollBar + border + edgeWidth;
    CUIFSizingControlBar::SetMinSize(m_askedMin.expandedTo(QSize(leastWidth, 0)));
    // Floating, the frame's caption stands for the bar's: only the border.
    sizeFloat = sizeFloat.expandedTo(m_page->sizeHint() + QSize(border, border));
}

void CUIFDialogBar::changeEvent(QEvent* event)
{
    CUIFSizingControlBar::changeEvent(event);
    // Another style or font gives the page other sizes.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        FitToPage();
}

QSize CUIFDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    if (sizable)
        return CUIFSizingControlBar::CalcFixedLayout(stretch, horizontal);
    int w = defaultSize.width(), h = defaultSize.height();
    if (stretch) {
        if (horizontal)
            w = 32767;
        else
            h = 32767;
    }
    w += 2 * borderWidth;
    h += 2 * borderWidth;
    // While docked: the caption, and one sizable edge.
    if (IsHorzDocked()) {
        w += captionHeight;
        if (IsEdgeSizable(HTTOP) || IsEdgeSizable(HTBOTTOM))
            h += edgeWidth;
    } else if (IsVertDocked()) {
        h += captionHeight;
        if (IsEdgeSizable(HTRIGHT) || IsEdgeSizable(HTLEFT))
            w += edgeWidth;
    }
    // A plain bar asks for nothing more than a whole side when stretched.
    const QSize plain = stretch ? (horizontal ? QSize(32767, 0) : QSize(0, 32767)) : QSize(0, 0);
    return QSize(std::max(w, plain.width()), std::max(h, plain.height()));
}

QSize CUIFDialogBar::CalcDynamicLayout(int length, DWORD mode)
{
    if (sizable)
        return CUIFSizingControlBar::CalcDynamicLayout(length, mode);
    return CalcFixedLayout(FALSE, IsHorzDocked());
}

void CUIFDialogBar::OnUpdateCmdUI(const CUIFCommandRouter& router, BOOL disableIfNoHandler)
{
    if (!Content())
        return;
    for (QWidget* control : Content()->findChildren<QWidget*>()) {
        const UINT id = ControlCommand(control);
        if (id == 0)
            continue;
        CUIFCommandRouter asked = router;
        asked.disableUnhandled = disableIfNoHandler;
        const CUIFCommandState state = asked.QueryState(id);
        control->setEnabled(state.enabled);
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isCheckable())
            button->setChecked(state.checked);
    }
}

void CUIFDialogBar::SetControlCommand(QWidget* control, UINT id)
{
    control->setProperty(kCommandProperty, QVariant::fromValue(id));
}

UINT CUIFDialogBar::ControlCommand(const QWidget* control)
{
    return control->property(kCommandProperty).toUInt();
}
