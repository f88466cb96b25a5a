#pragma once
// CIconButton: a push button with a small icon at its left and its caption
// centred in the room beside it (an icon alone is centred, a caption alone
// too, one pixel above the middle). Pressed, both move one pixel right and
// down; disabled, both are drawn in the style's disabled look and no focus
// frame shows. The icon is the owner's picture (the dialogs pass the
// resource library's); the control reads no files.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QPushButton>

class CIconButton : public QPushButton {
    Q_OBJECT
public:
    explicit CIconButton(const QString& caption = QString(), QWidget* parent = nullptr);

    // Shows icon at cx x cy; FALSE (nothing changed) for a null picture.
    BOOL SetIcon(const QImage& icon, int cx, int cy);
    const QImage& GetIcon() const { return m_icon; }

    // Where the icon and the caption of a button of size go (unpressed).
    static QPoint IconPosition(const QSize& button, const QSize& icon, bool hasCaption);
    static QPoint CaptionPosition(const QSize& button, const QSize& icon, const QSize& text);
    // The focus frame: inset by a quarter of the shorter side up to 15
    // pixels, else by 3.
    static QRect FocusRect(const QRect& item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_icon;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
};
