#pragma once
// The album list of the organise view: an owner-drawn list without strings,
// one 80-pixel row per album of the project, each drawn as a skin tile with
// the album's number, thumbnail, name, photo or clip count, background-music
// mark and theme. Row i's item data is the project's album i (CDVDAlbumBase).
//
// Like the list box it stands for, it tells its parent only of selection
// changes the user makes (selectionChangedByUser, LBN_SELCHANGE) and of double
// clicks (doubleClicked, LBN_DBLCLK); a press also sends the parent
// WM_ALBUMLIST_LBUTTONDOWN (wParam the key flags, lParam the screen point,
// x in the low and y in the high 16 bits).
//
// An album whose picture is not made yet is drawn with the tile's
// placeholder while its picture is made (AlbumPictureLoader).

#include "album/dragdrop/DragHelper.h"
#include "platform/core/WinTypes.h"

#include <QImage>
#include <QListWidget>

class AlbumPictureLoader;
class CDVDAlbumBase;

class CMyListBoxA : public QListWidget, public IDragDropTarget {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 80;
    static constexpr int kItemWidth = 20;

    explicit CMyListBoxA(QWidget* parent = nullptr);

    // List-box operations. InsertItem inserts before index (appends for -1
    // or past the end) and returns the new row.
    int InsertItem(int index, CDVDAlbumBase* album);
    int AddItem(CDVDAlbumBase* album) { return InsertItem(-1, album); }
    void DeleteItem(int index);
    void ResetContent();
    int GetCount() const { return count(); }
    CDVDAlbumBase* GetItemDataPtr(int index) const;
    void SetItemDataPtr(int index, CDVDAlbumBase* album);
    int GetCurSel() const;
    // Selects a row (-1: none) without telling the parent.
    void SetCurSel(int index);
    // The row under a client point of the list; -1 outside every row.
    int ItemFromPoint(const QPoint& p) const;
    QRect GetItemRect(int index) const;
    // The albums in row order.
    QList<CDVDAlbumBase*> Albums() const;

    // The loads of album pictures the rows are drawn without.
    AlbumPictureLoader& Pictures() { return *m_pictures; }

    // (Re)loads the six tiles from the skin; also on a language change.
    void LoadBitmaps();
    BOOL BitmapsLoaded() const { return m_bitmapsLoaded; }
    // Draws row index into rect (list client coordinates).
    void DrawItem(QPainter* dc, const QRect& rect, int index, bool selected, bool focused);

    // A row's theme line: "Theme: <name>" with the name in the current
    // language (as the theme page lists it), or "Theme: no theme".
    static QString ThemeLine(const CDVDAlbumBase& album);

    // Key flags of the keyboard and mouse state now.
    static UINT CurrentKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
    {
        return MouseKeyFlags(buttons, modifiers);
    }

    // A drag over the list lights up the album row under the mouse (the
    // album's drop-highlight flag, which the row drawing shows).
    int DragItemAt(const QPoint& globalPos) const override;
    void SetDragHighlight(int item, bool on) override;
    void ClearDragHighlights() override;

signals:
    void selectionChangedByUser();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Delegate;
    QImage m_tiles[6]; // normal, selected, grayed; the same for video albums
    BOOL m_bitmapsLoaded = FALSE;
    bool m_settingSelection = false;
    AlbumPictureLoader* m_pictures; // a child object
};
