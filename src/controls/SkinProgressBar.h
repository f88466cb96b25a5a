#pragma once
// A flat progress bar: a one-pixel frame, a filled part and an empty part in
// fixed colours, and a centred caption (its text, or else the percentage)
// drawn in inverse colours so that it reads over both parts. Progress dialogs
// update it often, so it repaints only when the filled width in pixels changes.

#include "platform/core/WinTypes.h"

#include <QProgressBar>
#include <QString>

class CSkinProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit CSkinProgressBar(QWidget* parent = nullptr);

    // Stores the bounds; no repaint.
    void SetRange(int lower, int upper);
    // Stores pos and repaints at once when the filled width changed. Returns
    // the previous position.
    int SetPos(int pos);
    int GetPos() const { return m_pos; }
    void GetRange(int& lower, int& upper) const;
    // The caption; an empty caption shows the percentage.
    void SetText(const QString& text);
    // The control's text, as a window text (changes repaint only when different).
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_text; }
    void SetShowText(BOOL show);

    COLORREF m_barColour = 0xD28264;
    COLORREF m_backColour = 0xE6F0DC;
    COLORREF m_textOverBack = 0xD28264;
    COLORREF m_textOverBar = 0xE6F0DC;
    static constexpr COLORREF kFrameColour = 0xB99D7F;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double Fraction() const;

    int m_pos = 0;
    int m_upper = 100;
    int m_lower = 0;
    QString m_text;
    BOOL m_showText = TRUE;
    int m_lastWidth = -1;
};
