#include "controls/menu/QZMenu.h"

#include "controls/GdiHelpers.h"
#include "controls/menu/QZPopupMenu.h"
#include "platform/log/Log.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <functional>

namespace {

// State shared by every owner-drawn menu of the process.
struct MenuStatics {
    QList<QImage> images;        // four per command: normal, faded, shadow, grey
    QList<UINT> imageCommands;   // entry i: the command of images[i]
    QList<const QWidget*> popups; // every popup widget an owner-drawn menu created
    int dispatchDepth = 0;       // > 0 while a chosen command is being reported
};

MenuStatics& statics()
{
    static MenuStatics s;
    return s;
}

} // namespace

QList<QImage>& qzMenuImages()
{
    return statics().images;
}

QList<UINT>& qzMenuImageCommands()
{
    return statics().imageCommands;
}

namespace {

// The menu's widget owns its actions; a popup's own action is its menuAction.
QZMenu* ownerOf(const QMenu* menu)
{
    const auto* popup = qobject_cast<const QZPopupMenu*>(menu);
    return popup ? popup->owner() : nullptr;
}

// Searches a menu widget and every popup below it for a command.
UINT stateByCommand(const QWidget* widget, UINT command, const std::function<UINT(const QAction*)>& stateOf)
{
    if (!widget)
        return UINT(-1);
    const QList<QAction*> items = widget->actions();
    for (const QAction* a : items) {
        if (!a->menu() && !a->isSeparator() && qfu::commandId(a) == command)
            return stateOf(a);
    }
    for (const QAction* a : items) {
        if (a->menu()) {
            const UINT s = stateByCommand(a->menu(), command, stateOf);
            if (s != UINT(-1))
                return s;
        }
    }
    return UINT(-1);
}

void destroyWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    // While a chosen command is reported, Qt is still inside the menu's own
    // event handling: the widget must outlive that.
    if (statics().dispatchDepth > 0)
        widget->deleteLater();
    else
        delete widget;
}

} // namespace

QZMenu::QZMenu(QObject* parent)
    : QObject(parent)
{
}

QZMenu::~QZMenu()
{
    DestroyMenu();
}

QMenuBar* QZMenu::GetMenuBar() const
{
    return qobject_cast<QMenuBar*>(m_widget.data());
}

QMenu* QZMenu::GetMenu() const
{
    return qobject_cast<QMenu*>(m_widget.data());
}

QFont QZMenu::MenuFont() const
{
    return QApplication::font("QMenu");
}

void QZMenu::AttachWidget(QWidget* widget)
{
    m_widget = widget;
    if (auto* bar = qobject_cast<QMenuBar*>(widget))
        connect(bar, &QMenuBar::triggered, this, &QZMenu::OnTriggered);
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        connect(menu, &QMenu::triggered, this, &QZMenu::OnTriggered);
        connect(menu, &QMenu::aboutToShow, this, [this] { OnInitMenuPopup(this); });
    }
}

namespace {

// The entry the keyboard is on shows as an open menu's does. The style draws
// an entry highlighted only while its menu is open or pressed, so after
// Escape closed a menu (or with F10) the bar held the keyboard and showed
// nothing.
class KeyboardEntryStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && (option->state & State_HasFocus)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown = *item;
                shown.state |= State_Sunken;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

BOOL QZMenu::CreateMenuBar()
{
    auto* bar = new QMenuBar();
    auto* style = new KeyboardEntryStyle();
    style->setParent(bar);
    bar->setStyle(style);
    // A menu bar takes Qt's "What's This?" help, which a dialog offers on a
    // right click there; this program has no such help.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    AttachWidget(bar);
    return TRUE;
}

BOOL QZMenu::CreatePopupMenu()
{
    QWidget* parentWidget = m_parentMenu ? m_parentMenu->GetSafeHmenu() : nullptr;
    AttachWidget(new QZPopupMenu(this, parentWidget));
    return TRUE;
}

void QZMenu::OnTriggered(QAction* action)
{
    // Qt reports a chosen item through every menu it was opened through; each
    // menu reports it once, as a command.
    if (!action || action->menu() || action->isSeparator())
        return;
    const UINT command = qfu::commandId(action);
    ++statics().dispatchDepth;
    emit commandTriggered(command);
    --statics().dispatchDepth;
}

BOOL QZMenu::LoadMenu(UINT id)
{
    const MenuTemplate* menu = FindMenuResource(id);
    if (!menu) {
        LogError("No menu resource %u.", id);
        return FALSE;
    }
    return LoadMenu(*menu);
}

BOOL QZMenu::LoadMenu(const MenuTemplate& menu)
{
    DestroyMenu();
    if (!CreateMenuBar())
        return FALSE;

    // Popups first get their item, then their own items, and are aligned when
    // their list ends, as the resource is read.
    std::function<void(QZMenu*, const QList<MenuTemplateItem>&)> build =
        [&build](QZMenu* target, const QList<MenuTemplateItem>& items) {
            for (const MenuTemplateItem& item : items) {
                const UINT options = item.options & ~UINT(MF_END);
                if (options & MF_POPUP) {
                    auto* sub = new QZMenu();
                    sub->m_parentMenu = target;
                    sub->m_maskColour = target->m_maskColour;
                    sub->m_maskColourSet = target->m_maskColourSet;
                    sub->CreatePopupMenu();
                    target->AppendItem(item.text, options, 0, sub);
                    build(sub, item.items);
                } else {
                    target->AppendItem(item.text, options, item.command, nullptr);
                }
            }
            target->AlignAccelerators();
        };
    build(this, menu);

    // The top level is a menu bar of plain items.
    for (MenuItemRecord* r : m_records)
        r->flags = MF_BYPOSITION | (r->popup ? MF_POPUP : MF_STRING);
    m_menuBar = TRUE;
    return TRUE;
}

QAction* QZMenu::MakeAction(UINT flags, UINT command, const QString& text, QMenu* popup)
{
    QAction* a = nullptr;
    if (popup) {
        a = popup->menuAction();
        a->setText(text);
    } else if (flags & MF_SEPARATOR) {
        a = new QAction(m_widget);
        a->setSeparator(true);
    } else {
        a = new QAction(text, m_widget);
        qfu::setCommandId(a, command);
    }
    a->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    if (flags & MF_CHECKED) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    return a;
}

void QZMenu::AppendItem(const QString& text, UINT flags, UINT command, QZMenu* subMenu)
{
    if (!m_widget)
        return;
    const bool separator = !subMenu && (command == 0 || (flags & MF_SEPARATOR));
    if (separator)
        flags = MF_SEPARATOR | MF_OWNERDRAW | (flags & MF_BYPOSITION);
    else
        flags |= MF_OWNERDRAW;
    if (subMenu) {
        QWidget* handle = subMenu->GetSafeHmenu();
        statics().popups.append(handle);
        // A popup deleted with its window (the menu bar's owner) leaves the list too.
        connect(handle, &QObject::destroyed, [handle] { statics().popups.removeAll(handle); });
        m_subMenus.append(subMenu);
    }
    auto* r = new MenuItemRecord;
    r->text = separator ? QString() : text;
    r->flags = flags;
    r->command = subMenu ? 0 : command;
    r->popup = subMenu ? subMenu->GetMenu() : nullptr;
    r->image = (subMenu || separator) ? -1 : FindCommandImage(command);
    r->action = MakeAction(flags, command, r->text, r->popup);
    m_widget->addAction(r->action);
    m_records.append(r);
}

void QZMenu::AlignAccelerators()
{
    const QFontMetrics fm(MenuFont());
    int widest = 0;
    for (const MenuItemRecord* r : m_records) {
        if (r->flags & MF_SEPARATOR)
            continue;
        widest = qMax(widest, fm.horizontalAdvance(r->text.section(QLatin1Char('\t'), 0, 0)));
    }
    widest += fm.horizontalAdvance(QLatin1Char(' '));
    for (MenuItemRecord* r : m_records) {
        const int tab = r->text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        QString label = r->text.left(tab);
        while (fm.horizontalAdvance(label) < widest)
            label += QLatin1Char(' ');
        r->text = label + r->text.mid(tab);
        if (r->action)
            r->action->setText(r->text);
    }
}

BOOL QZMenu::DestroyMenu()
{
    const BOOL had = m_widget != nullptr;
    MenuStatics& s = statics();
    s.popups.removeAll(m_widget.data());
    for (int i = m_subMenus.size() - 1; i >= 0; --i) {
        QZMenu* sub = m_subMenus[i];
        s.popups.removeAll(sub->GetSafeHmenu());
        sub->DestroyMenu();
        if (s.dispatchDepth > 0)
            sub->deleteLater();
        else
            delete sub;
    }
    m_subMenus.clear();
    qDeleteAll(m_records);
    m_records.clear();
    if (m_widget) {
        QWidget* w = m_widget;
        m_widget = nullptr;
        disconnect(w, nullptr, this, nullptr);
        destroyWidget(w);
    }
    m_menuBar = FALSE;
    return had;
}

void QZMenu::SetImageMaskColor(COLORREF colour)
{
    m_maskColour = colour;
    m_maskColourSet = TRUE;
}

int QZMenu::GetMenuItemCount() const
{
    return m_widget ? int(m_widget->actions().size()) : 0;
}

QAction* QZMenu::GetItemAction(int pos) const
{
    return m_widget ? m_widget->actions().value(pos) : nullptr;
}

UINT QZMenu::GetMenuItemID(int pos) const
{
    const QAction* a = GetItemAction(pos);
    if (!a || a->menu())
        return UINT(-1);
    return a->isSeparator() ? 0 : qfu::commandId(a);
}

UINT QZMenu::StateOf(const QAction* a)
{
    UINT s = 0;
    if (!a->isEnabled())
        s |= MF_GRAYED;
    if (a->isChecked())
        s |= MF_CHECKED;
    if (a->menu())
        s |= MF_POPUP;
    if (a->isSeparator())
        s |= MF_SEPARATOR;
    return s;
}

UINT QZMenu::GetMenuState(UINT idOrPosition, UINT flags) const
{
    if (flags & MF_BYPOSITION) {
        const QAction* a = GetItemAction(int(idOrPosition));
        if (!a)
            return UINT(-1);
        const MenuItemRecord* r = RecordOf(a);
        return StateOf(a) | (r ? (r->flags & MF_OWNERDRAW) : 0);
    }
    return stateByCommand(m_widget, idOrPosition, [this](const QAction* a) {
        const MenuItemRecord* r = RecordOf(a);
        return StateOf(a) | (r ? (r->flags & MF_OWNERDRAW) : 0);
    });
}

const MenuItemRecord* QZMenu::RecordOf(const QAction* action) const
{
    if (!action)
        return nullptr;
    for (const MenuItemRecord* r : m_records) {
        if (r->action == action)
            return r;
    }
    return nullptr;
}

QZMenu* QZMenu::GetSubMenuAt(int pos) const
{
    const QAction* a = GetItemAction(pos);
    return a && a->menu() ? ownerOf(a->menu()) : nullptr;
}

QAction* QZMenu::AppendMenu(UINT flags, UINT command, const QString& text, QMenu* popup)
{
    return InsertMenu(GetMenuItemCount(), flags, command, text, popup);
}

QAction* QZMenu::InsertMenu(int position, UINT flags, UINT command, const QString& text, QMenu* popup)
{
    if (!m_widget)
        return nullptr;
    if ((flags & MF_POPUP) && !popup)
        return nullptr;
    QAction* a = MakeAction(popup ? flags : (command == 0 && text.isEmpty() ? flags | MF_SEPARATOR : flags),
                            command, text, (flags & MF_POPUP) ? popup : nullptr);
    QAction* before = m_widget->actions().value(position);
    m_widget->insertAction(before, a);
    return a;
}

BOOL QZMenu::RemoveMenu(int position)
{
    QAction* a = GetItemAction(position);
    if (!a)
        return FALSE;
    m_widget->removeAction(a);
    if (!a->menu() && a->parent() == m_widget.data())
        a->deleteLater();
    return TRUE;
}

void QZMenu::SyncItems()
{
    if (!m_widget)
        return;
    for (MenuItemRecord* r : m_records)
        r->matched = FALSE;
    auto findUnmatched = [this](const std::function<bool(const MenuItemRecord*)>& fits) -> MenuItemRecord* {
        for (MenuItemRecord* r : m_records) {
            if (!r->matched && fits(r))
                return r;
        }
        return nullptr;
    };

    QList<MenuItemRecord*> ordered;
    QList<MenuItemRecord*> created;
    const QList<QAction*> items = m_widget->actions();
    for (QAction* a : items) {
        const UINT state = StateOf(a);
        MenuItemRecord* r = nullptr;
        if (a->menu()) {
            QMenu* sub = a->menu();
            r = findUnmatched([sub](const MenuItemRecord* x) { return x->popup == sub; });
            if (r) {
                if (!a->text().isEmpty())
                    r->text = a->text();
            } else {
                r = new MenuItemRecord;
                r->flags = (state & 0xEF) | 0x510;
                r->popup = sub;
                r->text = a->text();
            }
        } else if (a->isSeparator()) {
            r = findUnmatched([](const MenuItemRecord* x) { return x->command == 0 && !x->popup && (x->flags & MF_SEPARATOR); });
            if (!r) {
                r = new MenuItemRecord;
                r->flags = state | 0xD00;
            }
        } else {
            const UINT command = qfu::commandId(a);
            r = findUnmatched([command](const MenuItemRecord* x) {
                return x->command == command && !x->popup && !(x->flags & MF_SEPARATOR);
            });
            const UINT flags = state | 0x500;
            if (r) {
                r->flags = flags;
                if (!a->text().isEmpty())
                    r->text = a->text();
            } else {
                r = new MenuItemRecord;
                r->flags = flags;
                r->command = command;
                r->text = a->text();
            }
        }
        r->matched = TRUE;
        r->action = a;
        ordered.append(r);
    }
    for (MenuItemRecord* r : m_records) {
        if (!r->matched)
            delete r;
    }
    m_records = ordered;
}

void QZMenu::OnInitMenuPopup(QZMenu* popup)
{
    if (popup)
        popup->SyncItems();
}

LRESULT QZMenu::FindMnemonicItem(UINT character, UINT menuFlags, QZMenu* popup)
{
    if (!popup || !(menuFlags & MF_POPUP))
        return 0;
    const QString key = (QStringLiteral("&") + QChar(char16_t(character))).toLower();
    if (popup->GetMenuItemCount() != popup->m_records.size())
        popup->SyncItems();
    for (int i = 0; i < popup->m_records.size(); ++i) {
        if (popup->m_records[i]->text.toLower().contains(key))
            return LRESULT(MAKELONG(i, 2));
    }
    return 0;
}

BOOL QZMenu::IsMenuInGlobalList(const QZMenu* menu)
{
    return menu && IsMenuHandleInGlobalList(menu->GetSafeHmenu());
}

BOOL QZMenu::IsMenuHandleInGlobalList(const QWidget* handle)
{
    return handle && statics().popups.contains(handle);
}

QZMenu* QZMenu::FindMenuContaining(UINT command)
{
    return const_cast<QZMenu*>(std::as_const(*this).FindMenuContaining(command));
}

const QZMenu* QZMenu::FindMenuContaining(UINT command) const
{
    for (const MenuItemRecord* r : m_records) {
        if (!r->popup && !(r->flags & MF_SEPARATOR) && r->command == command)
            return this;
    }
    for (const MenuItemRecord* r : m_records) {
        if (const QZMenu* sub = r->popup ? ownerOf(r->popup) : nullptr) {
            if (const QZMenu* found = sub->FindMenuContaining(command))
                return found;
        }
    }
    return nullptr;
}

BOOL QZMenu::SetItemText(UINT idOrPosition, const QString& text, UINT flags)
{
    MenuItemRecord* r = nullptr;
    if (flags & MF_BYPOSITION) {
        if (idOrPosition >= UINT(m_records.size()))
            return FALSE;
        r = m_records[int(idOrPosition)];
    } else {
        QZMenu* holder = FindMenuContaining(idOrPosition);
        if (!holder)
            return FALSE;
        for (MenuItemRecord* x : holder->m_records) {
            if (!x->popup && !(x->flags & MF_SEPARATOR) && x->command == idOrPosition) {
                r = x;
                break;
            }
        }
    }
    if (!r)
        return FALSE;
    r->text = text;
    // The action carries the same text, so that keyboard mnemonics and the
    // menu bar's plain items follow.
    if (r->action)
        r->action->setText(text);
    return TRUE;
}

BOOL QZMenu::GetItemText(UINT idOrPosition, QString& text, UINT flags) const
{
    const MenuItemRecord* r = nullptr;
    if (flags & MF_BYPOSITION) {
        if (idOrPosition >= UINT(m_records.size()))
            return FALSE;
        r = m_records[int(idOrPosition)];
    } else {
        const QZMenu* holder = FindMenuContaining(idOrPosition);
        if (!holder)
            return FALSE;
        for (const MenuItemRecord* x : holder->m_records) {
            if (!x->popup && !(x->flags & MF_SEPARATOR) && x->command == idOrPosition) {
                r = x;
                break;
            }
        }
    }
    if (!r)
        return FALSE;
    text = r->text;
    return TRUE;
}

void QZMenu::SetCommandImage(const QString* text, UINT command, const QList<QImage>* source, int sourceIndex)
{
    bool any = false;
    std::function<void(QZMenu*)> visit = [&](QZMenu* menu) {
        for (MenuItemRecord* r : menu->m_records) {
            if (r->popup || (r->flags & MF_SEPARATOR) || r->command != command)
                continue;
            if (text) {
                r->text = *text;
                if (r->action)
                    r->action->setText(*text);
            }
            if (source)
                r->image = AddCommandImage(*source, sourceIndex, command);
            r->flags = (r->flags & ~UINT(MF_BYPOSITION)) | MF_OWNERDRAW;
            any = true;
        }
        for (MenuItemRecord* r : menu->m_records) {
            if (QZMenu* sub = r->popup ? ownerOf(r->popup) : nullptr)
                visit(sub);
        }
    };
    visit(this);
    if (any)
        return;
    // No item carries the command: a record without an item, which the next
    // synchronisation drops again.
    auto* r = new MenuItemRecord;
    r->text = text ? *text : QString();
    r->command = command;
    r->flags = MF_OWNERDRAW;
    if (source)
        r->image = AddCommandImage(*source, sourceIndex, command);
    m_records.append(r);
}
