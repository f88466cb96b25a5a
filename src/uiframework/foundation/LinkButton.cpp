#include "uiframework/foundation/LinkButton.h"

#include "platform/ui/DesktopOpen.h"
#include "uiframework/foundation/GlobalState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>

CUIFURLLinkButton::CUIFURLLinkButton(QWidget* parent)
    : CUIFButton(parent)
{
    borderStyle = 3;
    textAlignment = 0;
    // Links keep their colour while pressed; nothing to lighten.
    highlightChecked = FALSE;
    pressedOffset = QPoint(0, 0);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &CUIFURLLinkButton::OnClicked);
}

QString CUIFURLLinkButton::Target() const
{
    return m_prefix + (m_url.isEmpty() ? QString(text()).remove(QLatin1Char('&')) : m_url);
}

QFont CUIFURLLinkButton::SelectFont() const
{
    QFont f = CUIFButton::SelectFont();
    f.setUnderline(true);
    return f;
}

void CUIFURLLinkButton::OnDraw(QPainter* dc, const QRect& rect, UINT itemState)
{
    // The link colour, a little brighter while the pointer is over it.
    customTextColor = theGlobalState.hotTextColor;
    customHotTextColor = theGlobalState.hotTextColor;
    CUIFButton::OnDraw(dc, rect, itemState);
}

void CUIFURLLinkButton::OnClicked()
{
    if (!isEnabled() || parentHandlesClick)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    qfu::OpenWithDesktop(Target());
    QGuiApplication::restoreOverrideCursor();
    update();
}
