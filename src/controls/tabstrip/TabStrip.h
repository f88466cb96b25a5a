#pragma once
// A row of text tabs painted from five skin bitmaps (background, the selected
// tab's left cap, stretched middle and right cap, and the separator between
// unselected tabs), with one selected tab, a hover highlight, a tooltip per
// tab and a notification to the parent when the user picks another tab
// (posted: wParam the new index, lParam 0). Owners attach it where their
// template has a static, give it the skin's tab style, add the tabs, set the
// notify message, call UpdateTabs and move it into place (29 pixels high).
//
// The strip holds at most 100 tabs (its hit tables); an empty strip paints
// its background only.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

// The tab style of a skin: the five bitmap files, the text colours and two
// heights (the skin keeps the record; the strip copies what it needs).
struct TabControlStyle {
    QString background;
    QString left;
    QString middle;
    QString right;
    QString separator;
    COLORREF color_normal = RGB(0x30, 0x60, 0x80);
    COLORREF color_select = RGB(0x00, 0x71, 0xE9);
    int height_off = 5;
    int height_delta = 4;
};

class CTabStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 100;

    explicit CTabStrip(QWidget* parent = nullptr);
    ~CTabStrip() override;

    // Loads the five bitmaps (a file that does not load keeps the previous
    // bitmap), then copies the colours and offsets. TRUE.
    BOOL SetSkin(const TabControlStyle* style);
    void SetNotifyMessage(UINT message) { m_notifyMessage = message; }
    void AddTab(const QString& text, UINT tipStringId);
    void AddTabById(UINT textStringId, UINT tipStringId);
    // Works out the tooltip rectangles and switches the tooltips on.
    void UpdateTabs(int = 0);
    void RemoveAllTabs();
    // index modulo the tab count (nothing for an empty strip); no notification.
    void SetCurSel(int index);
    // index as given; no notification.
    void SetCurSelNoWrap(int index);
    int GetCurSel() const { return m_selected; }
    int GetTabCount() const { return int(m_texts.size()); }
    QString GetTabText(int index) const { return m_texts.value(index); }
    int GetHotTab() const { return m_hot; }
    // The text rectangle of a tab as last painted (hover and clicks test them).
    QRect GetTabHitRect(int index) const;
    QRect GetTooltipRect(int index) const;
    // The tooltip text of a tab; empty while the tooltips are off.
    QString GetTooltipText(int index) const;

    // The mouse as the window receives it (client coordinates).
    void OnMouseMove(const QPoint& p);
    void OnLButtonUp();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSize TextExtent(const QString& text) const;
    QFont TabFont(bool underline) const;

    UINT m_notifyMessage = 0;
    QImage m_background;
    QImage m_left;
    QImage m_middle;
    QImage m_right;
    QImage m_separator;
    int m_orientation = 0;
    QStringList m_texts;
    QList<UINT> m_tipIds;
    int m_selected = 0;
    int m_hot = -1;
    QRect m_hitRects[kMaxTabs];
    QRect m_tipRects[kMaxTabs];
    QPoint m_lastMouse{-1, -1};
    bool m_tooltipsOn = false;
    bool m_keyboardFocus = false; // the keyboard brought the focus: the frame shows
    COLORREF m_colorNormal = RGB(0x30, 0x60, 0x80);
    COLORREF m_colorSelect = RGB(0x00, 0x71, 0xE9);
    int m_textOffset = 5;
    int m_selectedOffset = 4;
};
