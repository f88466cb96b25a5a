#include "controls/menu/CMenuCH.h"

#include "controls/GdiHelpers.h"

#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <cstdlib>

namespace {

// The popup widget: owner-drawn items are measured and painted by the
// CMenuCH, the others by the style as usual.
class CMenuCHPopup : public QMenu {
public:
    explicit CMenuCHPopup(CMenuCH* owner)
        : m_owner(owner)
    {
    }
    CMenuCH* owner() const { return m_owner; }
    const QAction* measuredAction() const { return m_measured; }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenu::initStyleOption(option, action);
        m_measured = action;
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        QStyleOptionMenuItem panel;
        panel.initFrom(this);
        panel.state = QStyle::State_None;
        panel.checkType = QStyleOptionMenuItem::NotCheckable;
        panel.maxIconWidth = 0;
        panel.reservedShortcutWidth = 0;
        panel.rect = rect();
        style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &p, this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
        style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &p, this);
        if (!m_owner)
            return;
        for (QAction* a : actions()) {
            const QRect r = actionGeometry(a);
            if (!a->isVisible() || !r.isValid() || !event->rect().intersects(r))
                continue;
            const CMenuCH::Item* item = m_owner->ItemOf(a);
            if (item && item->ownerDraw && m_owner->GetDrawStyle() == 2) {
                // As the system does: the whole item, then the selection on top.
                DRAWITEMSTRUCT dis;
                dis.itemID = item->command;
                dis.dc = &p;
                dis.rcItem = r;
                dis.itemData = item;
                dis.action = a;
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = a->isEnabled() ? 0 : ODS_GRAYED;
                m_owner->DrawItem(&dis);
                if (activeAction() == a) {
                    dis.itemAction = ODA_SELECT;
                    dis.itemState |= ODS_SELECTED;
                    m_owner->DrawItem(&dis);
                }
                continue;
            }
            QStyleOptionMenuItem opt;
            initStyleOption(&opt, a);
            opt.rect = r;
            p.save();
            p.setClipRect(r);
            style()->drawControl(QStyle::CE_MenuItem, &opt, &p, this);
            p.restore();
        }
    }

private:
    QPointer<CMenuCH> m_owner;
    mutable const QAction* m_measured = nullptr;
};

class CMenuCHStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* menu = dynamic_cast<const CMenuCHPopup*>(widget);
        if (type == CT_MenuItem && menu && menu->owner() && menu->owner()->GetDrawStyle() == 2) {
            const CMenuCH::Item* item = menu->owner()->ItemOf(menu->measuredAction());
            if (item && item->ownerDraw) {
                MEASUREITEMSTRUCT mis;
                mis.itemID = item->command;
                mis.itemData = item;
                mis.font = widget->font();
                menu->owner()->MeasureItem(&mis);
                return QSize(int(mis.itemWidth), int(mis.itemHeight));
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

} // namespace

CMenuCH::CMenuCH(QObject* parent)
    : QObject(parent)
{
}

CMenuCH::~CMenuCH()
{
    DestroyMenu();
}

BOOL CMenuCH::CreatePopupMenu()
{
    DestroyMenu();
    auto* menu = new CMenuCHPopup(this);
    auto* style = new CMenuCHStyle();
    style->setParent(menu);
    menu->setStyle(style);
    menu->setSeparatorsCollapsible(false);
    connect(menu, &QMenu::triggered, this, [this](QAction* a) {
        if (!a || a->menu() || a->isSeparator())
            return;
        ++m_dispatching;
        emit commandTriggered(qfu::commandId(a));
        --m_dispatching;
    });
    // The swatch under the mouse is the one remembered, as its drawing does.
    connect(menu, &QMenu::hovered, this, [this](QAction* a) {
        const Item* item = ItemOf(a);
        if (m_drawStyle == 2 && item && item->ownerDraw) {
            m_highlightedColour = SwatchColour(*item);
            m_highlightedCommand = item->command;
        }
    });
    m_menu = menu;
    return TRUE;
}

BOOL CMenuCH::DestroyMenu()
{
    qDeleteAll(m_items);
    m_items.clear();
    if (!m_menu)
        return FALSE;
    QMenu* menu = m_menu;
    m_menu = nullptr;
    menu->hide();
    // Deleting the popup also takes it out of the menus that list it. While a
    // chosen item is reported, Qt is still inside the popup's event handling.
    if (m_dispatching > 0)
        menu->deleteLater();
    else
        delete menu;
    return TRUE;
}

void CMenuCH::SetDrawStyle(int style)
{
    m_drawStyle = style;
    if (m_menu)
        m_menu->update();
}

BOOL CMenuCH::AppendBitmapItem(UINT flags, UINT command, const QString& text, const QImage& bitmap,
                               DWORD itemData, BOOL ownerDraw)
{
    if (!m_menu)
        return FALSE;
    auto* item = new Item;
    item->bitmap = bitmap;
    item->itemData = itemData;
    item->width = m_itemWidth;
    item->height = m_itemHeight;
    item->ownerDraw = ownerDraw && !(flags & MF_POPUP);
    item->command = command;
    const int tab = text.indexOf(QLatin1Char('\t'));
    item->text = tab < 0 ? text : text.left(tab);
    item->accelerator = tab < 0 ? QString() : text.mid(tab + 1);

    QAction* a = nullptr;
    if (flags & MF_SEPARATOR) {
        a = m_menu->addSeparator();
    } else {
        a = m_menu->addAction(tab < 0 ? text : item->text + QLatin1Char('\t') + item->accelerator);
        qfu::setCommandId(a, command);
        a->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
        if (flags & MF_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
    item->action = a;
    m_items.append(item);
    return TRUE;
}

const CMenuCH::Item* CMenuCH::ItemOf(const QAction* action) const
{
    if (!action)
        return nullptr;
    for (const Item* item : m_items) {
        if (item->action == action)
            return item;
    }
    return nullptr;
}

COLORREF CMenuCH::SwatchColour(const Item& item)
{
    // Read as the C library reads a number: leading digits, 0 for none.
    return COLORREF(std::atol(item.text.toLatin1().constData()));
}

void CMenuCH::MeasureItem(MEASUREITEMSTRUCT* mis)
{
    const auto* item = static_cast<const Item*>(mis->itemData);
    if (!item)
        return;
    const bool separator = item->action && item->action->isSeparator();
    mis->itemWidth = UINT(qMax(0, item->width));
    mis->itemHeight = UINT(qMax(0, separator ? 6 : item->height));
}

void CMenuCH::DrawItem(DRAWITEMSTRUCT* dis)
{
    const auto* item = static_cast<const Item*>(dis->itemData);
    if (m_drawStyle != 2 || !item || !dis->dc)
        return;
    QPainter& p = *dis->dc;
    QRect r = dis->rcItem;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (dis->itemAction & ODA_DRAWENTIRE) {
        FrameRect(p, r, face);
        r.adjust(3, 3, -3, -3);
        FrameRect(p, r, 0x808080);
        r.adjust(1, 1, -1, -1);
        FillSolidRect(p, r, SwatchColour(*item));
    }
    if ((dis->itemState & ODS_SELECTED) && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        DrawEdge(p, r, EDGE_RAISED, BF_RECT);
        m_highlightedColour = SwatchColour(*item);
        m_highlightedCommand = item->command;
        return;
    }
    if (dis->itemAction == ODA_SELECT) {
        FrameRect(p, r, face);
        FrameRect(p, r.adjusted(1, 1, -1, -1), face);
    }
}
