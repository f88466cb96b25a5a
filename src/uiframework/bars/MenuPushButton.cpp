#include "uiframework/bars/MenuPushButton.h"

#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace {
// Room for the arrow glyph beside the caption.
constexpr int kArrowRoom = CUIFMenuGlyphs::kCell + 8;
} // namespace

CUIFMenuButton::CUIFMenuButton(QWidget* parent)
    : CUIFButton(parent)
{
}

CUIFMenuButton::~CUIFMenuButton()
{
    if (m_popup)
        m_popup->CloseChain();
}

QSize CUIFMenuButton::SizeToContent(BOOL calcOnly)
{
    QSize size = CUIFButton::SizeToContent(TRUE);
    size.rwidth() += kArrowRoom;
    if (!calcOnly)
        resize(size);
    return size;
}

void CUIFMenuButton::OpenMenu()
{
    if (m_popup || m_menu.items.isEmpty())
        return;
    m_result = 0;
    const QPoint at = rightArrow ? mapToGlobal(QPoint(width(), 0)) : mapToGlobal(QPoint(0, height()));
    auto* popup = new CUIFPopupMenu;
    QPointer<CUIFMenuButton> self(this);
    popup->commandSink = [self](UINT id) {
        if (!self)
            return;
        self->m_result = id;
        emit self->menuChosen(id);
        emit self->clicked(false);
    };
    connect(popup, &QObject::destroyed, this, [this] {
        m_popup = nullptr;
        setDown(false);
        update();
    });
    m_popup = popup;
    setDown(true);
    popup->Create(this, at.x(), at.y(), m_menu);
}

bool CUIFMenuButton::event(QEvent* event)
{
    // QAbstractButton answers its access key with a click, which a button
    // without a face command ignores: the menu never dropped.
    if (event->type() == QEvent::Shortcut && !defaultClick && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        OpenMenu();
        return true;
    }
    return CUIFButton::event(event);
}

void CUIFMenuButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        CUIFButton::mousePressEvent(event);
        return;
    }
    if (defaultClick && event->position().x() < width() - kArrowRoom) {
        CUIFButton::mousePressEvent(event);
        return;
    }
    m_pressOpened = true;
    OpenMenu();
}

void CUIFMenuButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressOpened && event->button() == Qt::LeftButton) {
        m_pressOpened = false;
        return;
    }
    CUIFButton::mouseReleaseEvent(event);
}

void CUIFMenuButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Down || event->key() == Qt::Key_Return) {
        OpenMenu();
        return;
    }
    CUIFButton::keyPressEvent(event);
}

void CUIFMenuButton::OnDraw(QPainter* dc, const QRect& r, UINT itemState)
{
    CUIFButton::OnDraw(dc, r.adjusted(0, 0, -kArrowRoom, 0), itemState);
    const QRect arrow(r.right() - kArrowRoom + 1, r.top(), kArrowRoom - 4, r.height());
    int glyph = rightArrow ? CUIFMenuGlyphs::kMenuButtonRight : CUIFMenuGlyphs::kMenuButtonDown;
    if (!isEnabled())
        ++glyph; // the arrow's disabled form follows it in the strip
    CUIFMenuGlyphs::DrawCentered(dc, glyph, arrow);
}

void CUIFMenuButton::OnFillBackground(QPainter* dc, const QRect& rect)
{
    CUIFVisualManager::GetActiveManager()->OnFillMenuButton(dc, rect, this);
}

void CUIFMenuButton::OnDrawBorder(QPainter* dc, QRect& rect, UINT)
{
    CUIFVisualManager::GetActiveManager()->OnDrawMenuButtonBorder(dc, rect, this);
    rect.adjust(2, 2, -2, -2);
}
