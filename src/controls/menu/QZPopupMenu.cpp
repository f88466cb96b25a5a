#include "controls/menu/QZPopupMenu.h"

#include "controls/GdiHelpers.h"
#include "controls/menu/QZMenu.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

// Room a menu leaves after an item's text (a sub-menu arrow's width and a margin).
constexpr int kRoomAfterText = 16;

// The menu's record of an action, or, for an action added since the last
// opening, one made from the action in temp.
const MenuItemRecord* recordFor(const QZMenu* menu, const QAction* a, MenuItemRecord& temp)
{
    if (const MenuItemRecord* r = menu->RecordOf(a))
        return r;
    temp.text = a->text();
    temp.command = qfu::commandId(a);
    temp.flags = MF_OWNERDRAW | (a->isSeparator() ? MF_SEPARATOR : 0) | (a->menu() ? MF_POPUP : 0);
    temp.popup = a->menu();
    return &temp;
}

} // namespace

QZPopupMenu::QZPopupMenu(QZMenu* owner, QWidget* parent)
    : QMenu(parent)
    , m_owner(owner)
{
    auto* style = new QZMenuStyle();
    style->setParent(this);
    setStyle(style);
    // Every separator is drawn, as the menu's records say, also two in a row.
    setSeparatorsCollapsible(false);
}

void QZPopupMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    m_measured = action;
}

void QZPopupMenu::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    FillSolidRect(p, rect(), DarkenColor(GetSysColor(COLOR_WINDOW), 0.02));
    FrameRect(p, rect(), GetSysColor(COLOR_BTNSHADOW));
    if (!m_owner)
        return;
    const QList<QAction*> items = actions();
    for (QAction* a : items) {
        if (!a->isVisible())
            continue;
        const QRect r = actionGeometry(a);
        if (!r.isValid() || !event->rect().intersects(r))
            continue;
        MenuItemRecord temp;
        const MenuItemRecord* record = recordFor(m_owner, a, temp);
        DRAWITEMSTRUCT dis;
        dis.itemID = record->command;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (activeAction() == a ? ODS_SELECTED : 0) | (a->isEnabled() ? 0 : ODS_GRAYED)
                        | (a->isChecked() ? ODS_CHECKED : 0);
        dis.dc = &p;
        dis.rcItem = r;
        dis.itemData = record;
        dis.action = a;
        p.save();
        p.setClipRect(r);
        p.setFont(font());
        m_owner->DrawItem(&dis);
        p.restore();
    }
}

void QZPopupMenu::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool plainChar = typed.size() == 1 && typed.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!plainChar) {
        QMenu::keyPressEvent(event);
        return;
    }
    event->accept();
    const LRESULT answer = QZMenu::FindMnemonicItem(typed.at(0).unicode(), MF_POPUP, m_owner);
    if (!answer)
        return; // no item answers to it: the key does nothing
    // Items that share the key are stepped through, as the desktop's own
    // menus do, and Enter runs the one chosen: running the first at once made
    // "&Rotate" unreachable behind "&Remove Photos", which it ran instead.
    const QString key = (QStringLiteral("&") + typed).toLower();
    QList<QAction*> sharing;
    for (QAction* a : actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && a->text().toLower().contains(key))
            sharing << a;
    if (sharing.size() > 1) {
        const qsizetype at = sharing.indexOf(activeAction());
        setActiveAction(sharing.at((at + 1) % sharing.size()));
        return;
    }
    // The one item that can run on the key runs, also when a greyed item
    // before it carries the same key: the owner's lookup answers the first
    // item, and taking that one made "&Rotate" do nothing while "&Remove
    // Photos" was greyed.
    if (sharing.isEmpty())
        return;
    QAction* a = sharing.first();
    // Execute the item as Enter would: a command runs, a popup opens.
    setActiveAction(a);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QMenu::keyPressEvent(&enter);
}

int QZMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuDesktopFrameWidth:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize QZMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const
{
    const auto* menu = qobject_cast<const QZPopupMenu*>(widget);
    if (type != CT_MenuItem || !menu || !menu->owner() || !menu->measuredAction())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QAction* a = menu->measuredAction();
    MenuItemRecord temp;
    const MenuItemRecord* record = recordFor(menu->owner(), a, temp);
    MEASUREITEMSTRUCT mis;
    mis.itemID = record->command;
    mis.itemData = record;
    mis.font = widget->font();
    menu->owner()->MeasureItem(&mis);
    // QMenu adds the widest accelerator text to every item itself, and it
    // leaves out items of no width: the measured width counts both parts.
    int w = int(mis.itemWidth);
    const int tab = record->text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        w -= QFontMetrics(mis.font).horizontalAdvance(record->text.mid(tab + 1));
    // The measure ends at the text's last pixel; a menu leaves room after it
    // (where a sub-menu's arrow sits), so the longest text does not touch
    // the menu's edge.
    w += kRoomAfterText;
    return QSize(qMax(1, w), int(mis.itemHeight));
}
