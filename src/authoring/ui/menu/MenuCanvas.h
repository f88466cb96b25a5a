#pragma once
// The menu view's editing surface (control 1132): the current page of the
// program's disc menu drawn to fill the window, its title text and album
// titles selected with a click (Shift adds or removes) and moved by dragging,
// its previous-page and next-page buttons turning pages. Moved positions go
// into the project's font records (custom flag 1), so parsing and encoding
// place the texts there.
//
// A double-click on a text puts the keys into the text page's field, where
// its words are typed.
//
// Dragging moves the selected texts by the mouse's way since the button
// went down, converted to menu units (768 x 576 over the window) and cut to
// whole units: a window smaller than the menu moves texts by several units a
// pixel, a larger one by a unit every few pixels, however slowly the mouse
// goes. The texts stay on the menu picture (LimitMenuDrag).

#include "platform/messages/Messages.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class CMenuText;
class IViewSite;
class CMenuTextPage;

class CMenuCanvas : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    // site: the menu view's (the status text while the menu is parsed).
    explicit CMenuCanvas(IViewSite& site, QWidget* parent = nullptr);

    // The text page that edits the selection; it gets the selection list.
    void SetTextPage(CMenuTextPage* page);
    // Empties the selection and lets the text page know.
    void ClearSelection();
    const std::vector<CMenuText*>& Selection() const { return m_selection; }
    bool IsDragging() const { return m_dragging; }

    // Menu coordinates to client coordinates and back (for tests and hits).
    QRect MenuToClient(const QRect& r) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    IViewSite& m_site;
    void dragTo(const QPoint& p);
    void storePosition(CMenuText* text);
    void reparse();

    CMenuTextPage* m_textPage = nullptr;
    bool m_dragging = false;
    QPoint m_dragStart;
    std::vector<QPoint> m_startPositions; // of the selected texts when the drag began
    QRect m_startRects;                   // their rectangles then, united (a drag keeps them on the picture)
    QPoint m_applied;                     // menu units moved so far in this drag
    std::vector<CMenuText*> m_selection;
};

// The project's font record of a menu text as it is now (custom flag 1,
// face, colours, size, shadow, position, size of its rectangle), keeping the
// unused bytes of base.
struct _DiscMenuFont;
_DiscMenuFont MenuFontRecordOf(const CMenuText& text, const _DiscMenuFont& base);
// Stores the record of text in the project (the album's or the title's);
// FALSE when the text is an album text whose album does not exist.
bool StoreMenuFontRecord(const CMenuText& text);
