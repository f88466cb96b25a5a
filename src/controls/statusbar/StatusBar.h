#pragma once
// A status bar of panes named by command ids: each pane has a width, a style
// (no borders, stretch, disabled), a text and an optional icon; a stretching
// pane takes the width the others leave. The panes sit in a row between the
// bar's borders (horizontal border H, vertical border V, spacing S between
// panes), each drawn sunken with its icon and text.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

// The id a frame's status bar carries.
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

class CStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit CStatusBar(QWidget* parent = nullptr);

    // Gives the bar its parent and id (the control id of the bar itself). TRUE.
    BOOL Create(QWidget* parent, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id, width 0 and normal style, no text; replaces all panes.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return int(m_panes.size()); }
    // The pane index of a command id, -1 when the bar has none.
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;

    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    BOOL SetPaneText(int index, const QString& text, BOOL update = TRUE);
    QString GetPaneText(int index) const;
    // A small icon drawn at the pane's left, before the text (null: none).
    void SetPaneIcon(int index, const QImage& icon);
    // The colour the bar's background is filled with (the button face at first).
    void SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_background; }

    // The rectangle of a pane in the bar's client coordinates (empty for a bad index).
    QRect GetItemRect(int index) const;
    void GetBorders(int& horizontal, int& vertical, int& spacing) const;
    // A pane is its width of content plus a border and inset of 3 on each side.
    static constexpr int kPaneExtra = 6;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A pane whose text does not fit shows it whole in a tool tip.
    bool event(QEvent* event) override;
    // Called after the pane rectangles changed (resize, new widths).
    virtual void OnPanesChanged() {}

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        QString text;
        QImage icon;
    };
    QList<QRect> PaneRects() const;
    void Relayout();

    QList<Pane> m_panes;
    COLORREF m_background;
};
