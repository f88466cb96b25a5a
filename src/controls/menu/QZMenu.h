#pragma once
// The application's owner-drawn menu: a menu built from a menu resource whose
// top level is a menu bar of plain items (a QMenuBar) and whose popups
// (QMenus) draw their items themselves in a flat look: an image column with
// the command images (from a toolbar resource), check marks and radio bullets,
// etched separators and right-aligned accelerator texts.
//
// Every popup item has a record (text, image, flags, command) that the
// drawing works from; records follow the popup's actions again each time it
// opens, so plain actions that other code adds show owner-drawn too. Command
// images live in one process-wide image list, four entries per command
// (normal, faded, shadow, grey), and survive a reload of the menu.
//
// A chosen command is reported by commandTriggered(id) of the menu that
// holds it and of every menu it was opened through (a popup opened from the
// menu bar reports to the bar too; a popup shown on its own only to itself).

#include "controls/OwnerDraw.h"
#include "controls/menu/MenuResource.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

class QAction;
class QMenu;

// This platform is no Windows version with a themed XP look: the version
// code is 1 and that look never applies to the menus' drawing.
inline constexpr BOOL kQZMenuThemedXP = FALSE;
class QMenuBar;
class QWidget;
class QZMenu;

// One popup item as the drawing sees it; owned by the menu whose item it is.
struct MenuItemRecord {
    QString text;          // as shown: "&" mnemonics, and after a tab the accelerator text
    int image = -1;        // index of the normal image in the menu image list, -1 for none
    UINT flags = 0;        // MF_OWNERDRAW, MF_POPUP, MF_SEPARATOR, state bits, MF_BYPOSITION
    UINT command = 0;      // command id; 0 for a separator and for a popup
    QPointer<QMenu> popup; // the sub-menu of a popup item
    BOOL matched = FALSE;  // scratch mark of the item synchronisation
    QPointer<QAction> action;
};

class QZMenu : public QObject {
    Q_OBJECT
public:
    explicit QZMenu(QObject* parent = nullptr);
    ~QZMenu() override;

    // Builds the whole menu from the menu resource of id (or from a template):
    // what was there is destroyed first. FALSE when there is no such resource.
    virtual BOOL LoadMenu(UINT id);
    virtual BOOL LoadMenu(const MenuTemplate& menu);
    // Releases everything the menu built (records, sub-menus, widgets). The
    // command images stay. FALSE when there was no menu.
    virtual BOOL DestroyMenu();

    // Item sizes and painting of the flat look (separators 3 pixels high,
    // other items at least 22).
    virtual void MeasureItem(MEASUREITEMSTRUCT* mis);
    virtual void DrawItem(DRAWITEMSTRUCT* dis);

    // Gives every command of this menu that has a button in the toolbar
    // resource that button's image. FALSE when the toolbar has no image.
    BOOL LoadToolbarImages(UINT toolbarId);
    // The transparent colour of toolbar bitmaps from now on (else the
    // button-face colour).
    void SetImageMaskColor(COLORREF colour);

    // By position (MF_BYPOSITION in flags) in this menu, or by command: the
    // first menu of this menu's tree (itself, then its sub-menus depth first)
    // that holds the command. FALSE when there is no such item.
    BOOL SetItemText(UINT idOrPosition, const QString& text, UINT flags);
    BOOL GetItemText(UINT idOrPosition, QString& text, UINT flags) const;

    // For every item of the tree with the command: the text (when given) and
    // the image source[sourceIndex] (when a source is given).
    void SetCommandImage(const QString* text, UINT command, const QList<QImage>* source, int sourceIndex);

    // The owner-drawn menu of the popup at a position, null when there is none.
    QZMenu* GetSubMenuAt(int pos) const;

    // Re-synchronises the records of a popup with its actions (done by itself
    // whenever one of its popups is about to show); nothing for null.
    static void OnInitMenuPopup(QZMenu* popup);
    // The answer to a typed character in an open popup: MAKELONG(position, 2)
    // for the first item whose text holds "&" and the character (without
    // case), 0 for none, for null or when menuFlags lack MF_POPUP.
    static LRESULT FindMnemonicItem(UINT character, UINT menuFlags, QZMenu* popup);
    static BOOL IsMenuInGlobalList(const QZMenu* menu);
    static BOOL IsMenuHandleInGlobalList(const QWidget* handle);

    // The menu widget: a QMenuBar for a loaded menu's top level, a QMenu for popups.
    QWidget* GetSafeHmenu() const { return m_widget; }
    QMenuBar* GetMenuBar() const;
    QMenu* GetMenu() const;
    BOOL IsMenuBar() const { return m_menuBar; }

    int GetMenuItemCount() const;
    QAction* GetItemAction(int pos) const;
    // The command of the item at a position; 0 for a separator, UINT(-1) for a popup or none.
    UINT GetMenuItemID(int pos) const;
    // MF_* state of an item by position or by command (searching sub-menus),
    // UINT(-1) when there is none.
    UINT GetMenuState(UINT idOrPosition, UINT flags) const;
    const QList<MenuItemRecord*>& Records() const { return m_records; }
    const MenuItemRecord* RecordOf(const QAction* action) const;

    // Plain menu editing, as other code does it between openings; an item
    // appended or inserted this way shows owner-drawn from the next opening.
    // popup: the sub-menu of an MF_POPUP item. The new action, or null.
    QAction* AppendMenu(UINT flags, UINT command, const QString& text, QMenu* popup = nullptr);
    QAction* InsertMenu(int position, UINT flags, UINT command, const QString& text, QMenu* popup = nullptr);
    // Takes the item at a position out of this menu (a sub-menu is not destroyed).
    BOOL RemoveMenu(int position);

    // The process-wide command images (four per command) and the command of each.
    static const QList<QImage>& MenuImageList();
    static const QList<UINT>& ImageCommandTable();
    // The image index of a command, -1 when it has none.
    static int FindCommandImage(UINT command);

signals:
    void commandTriggered(UINT command);

private:
    BOOL CreateMenuBar();
    BOOL CreatePopupMenu();
    void AttachWidget(QWidget* widget);
    QAction* MakeAction(UINT flags, UINT command, const QString& text, QMenu* popup);
    void AppendItem(const QString& text, UINT flags, UINT command, QZMenu* subMenu);
    void AlignAccelerators();
    void SyncItems();
    void OnTriggered(QAction* action);
    QZMenu* FindMenuContaining(UINT command);
    const QZMenu* FindMenuContaining(UINT command) const;
    static UINT StateOf(const QAction* action);
    BOOL AddBitmapToImageList(QList<QImage>* list, const ToolbarResource& toolbar) const;
    static int AddCommandImage(const QList<QImage>& source, int index, UINT command);
    QFont MenuFont() const;

    QList<MenuItemRecord*> m_records;
    QList<QZMenu*> m_subMenus;
    QPointer<QWidget> m_widget;
    QPointer<QZMenu> m_parentMenu;
    COLORREF m_maskColour = 0xC0C0C0;
    BOOL m_maskColourSet = FALSE;
    BOOL m_menuBar = FALSE;
};
