#pragma once
// A small owner-drawn popup menu whose items all draw in one fixed style. The
// main window uses it for the Add Blank Image colours: style 2 draws each
// owner-drawn item as a colour swatch, the colour being the item's text read
// as a decimal COLORREF; the swatch under the mouse is raised and remembered
// (GetHighlightedColor, GetHighlightedCommand). Plain items (not owner-drawn,
// or any item under another style) are drawn as ordinary menu items.
// Chosen items are reported by commandTriggered(id).

#include "controls/OwnerDraw.h"
#include "controls/menu/MenuResource.h"

#include <QImage>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

class CMenuCH : public QObject {
    Q_OBJECT
public:
    // One appended item; the menu owns it.
    struct Item {
        QString text;        // up to the first tab
        QString accelerator; // after the first tab (empty without one)
        QImage bitmap;
        DWORD itemData = 0;
        int width = 0;
        int height = 0;
        BOOL ownerDraw = FALSE;
        UINT command = 0;
        QPointer<QAction> action;
    };

    explicit CMenuCH(QObject* parent = nullptr);
    ~CMenuCH() override;

    // Attaches a new empty popup (destroying the one before). TRUE.
    BOOL CreatePopupMenu();
    // Deletes the items and the popup. FALSE when there was none.
    BOOL DestroyMenu();
    QMenu* GetMenu() const { return m_menu; }

    // Appends an item of the current item width and height. bitmap may be
    // null. With ownerDraw (and no MF_POPUP in flags) the item draws in the
    // menu's style. The text is split at its first tab into text and
    // accelerator. FALSE without a popup.
    BOOL AppendBitmapItem(UINT flags, UINT command, const QString& text, const QImage& bitmap, DWORD itemData,
                          BOOL ownerDraw);

    // Width and height of items appended from now on; the style of all drawing.
    void SetItemWidth(int width) { m_itemWidth = width; }
    void SetItemHeight(int height) { m_itemHeight = height; }
    void SetDrawStyle(int style);
    int GetDrawStyle() const { return m_drawStyle; }

    virtual void MeasureItem(MEASUREITEMSTRUCT* mis);
    virtual void DrawItem(DRAWITEMSTRUCT* dis);

    // The swatch last highlighted (style 2), and its command.
    COLORREF GetHighlightedColor() const { return m_highlightedColour; }
    UINT GetHighlightedCommand() const { return m_highlightedCommand; }

    const QList<Item*>& Items() const { return m_items; }
    const Item* ItemOf(const QAction* action) const;

signals:
    void commandTriggered(UINT command);

private:
    static COLORREF SwatchColour(const Item& item);

    int m_drawStyle = 1;
    int m_itemWidth = 25;
    int m_itemHeight = 32;
    QList<Item*> m_items;
    QPointer<QMenu> m_menu;
    COLORREF m_highlightedColour = 0;
    UINT m_highlightedCommand = 0;
    int m_dispatching = 0;
};
