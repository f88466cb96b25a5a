#pragma once
// The borderless, transparent edit the canvas opens over a text so that it
// reads as typed straight onto the picture. It keeps a frame rectangle in the
// canvas's coordinates that follows the text (the canvas draws it dotted),
// and hands Escape, Enter and the commit to its owner.

#include "platform/core/WinTypes.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QRect>

#include <functional>

class QPainter;

class CInplaceEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    CInplaceEdit(const QFont& font, QWidget* parent);

    QRect FrameRect() const { return m_frame; }
    void SetFrameRect(const QRect& r) { m_frame = r; }
    void SetTextColor(COLORREF colour);
    void SetEditFont(const QFont& font);
    // Draws the dotted yellow frame, clipped 2 pixels inside the parent.
    void DrawFrame(QPainter& dc) const;
    // Fits the frame and the height to the text (at least one "A").
    void FitToText();
    // Escape and Enter (without Shift) reach the owner through these.
    std::function<void()> onEscape;
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The release of a Return or Enter the edit took itself stays here: let
    // through, it would reach the canvas, which commits on it, and a
    // Shift+Return would end the edit right after its new line.
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QRect m_frame;
    QFont m_font;
};
