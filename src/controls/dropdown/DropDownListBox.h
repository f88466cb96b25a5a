#pragma once
// The owner-drawn list of a drop-down button's choices: one 16-pixel row per
// item, filled in the list's background colour, the selected item in the
// highlight colour. It remembers the committed index (the last choice
// reported) so that a choice abandoned can be shown again.

#include "controls/OwnerDraw.h"
#include "platform/core/WinTypes.h"

#include <QFont>
#include <QList>
#include <QListWidget>
#include <QVariant>

class CDropDownListBox : public QListWidget {
    Q_OBJECT
public:
    // One item's drawing record. AddItem makes plain items: black text, not a heading.
    struct ItemRecord {
        BOOL heading = FALSE;
        COLORREF textColour = 0;
        COLORREF highlightedTextColour = 0;
    };

    explicit CDropDownListBox(QWidget* parent = nullptr);
    ~CDropDownListBox() override;

    // Appends an item; the new item's index.
    int AddItem(const QString& text);
    void RemoveAll();
    // The caller's value of an item (an invalid QVariant for a bad index).
    void SetItemData(int index, const QVariant& data);
    QVariant GetItemData(int index) const;
    QString GetText(int index) const;
    int GetCount() const { return count(); }
    int GetCurSel() const { return currentRow(); }
    // Selects an item as the program does, without it counting as the user's choice.
    void SetCurSel(int index);

    void SetBackgroundColor(COLORREF colour);
    void SetHighlightColor(COLORREF colour);
    COLORREF GetBackgroundColor() const { return m_background; }
    COLORREF GetHighlightColor() const { return m_highlight; }
    // Only the first call has an effect: the list's font and a bold copy.
    void SetListFont(const QFont& font);
    void SetCommittedIndex(int index) { m_committed = index; }
    int GetCommittedIndex() const { return m_committed; }
    int GetItemHeight() const { return kItemHeight; }
    const ItemRecord* Record(int index) const;

    virtual void DrawItem(DRAWITEMSTRUCT* dis);

    static constexpr int kItemHeight = 16;

signals:
    // The user changed the selection (mouse or keys); never for SetCurSel.
    void selChange();

private:
    QList<ItemRecord*> m_records;
    int m_committed = 0;
    COLORREF m_background = 0xFFFFFF;
    COLORREF m_highlight = 0xFFFFFF;
    bool m_fontSet = false;
    QFont m_boldFont;
    bool m_programmatic = false;
};
