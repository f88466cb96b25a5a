#pragma once
// A horizontal information bar across a window: up to three elements on one
// row, an image (an image of its own or the first of a strip), a message
// text and a text button, each aligned left, right or centred; a dark strip
// with light text between two thin border strips by default. A button with
// a command, while enabled, follows the mouse, shows a drop triangle and
// runs its command on the press. A right click asks for the bars' context
// menu (contextMenuAsked), except while toolbars are customised.
//
// The layout (RecalcLayout) measures and hands the places to
// CUIFCaptionBarLayout (CaptionBarLayout.h), apart from the painting, so
// tests check the rectangles directly.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/ImageStrip.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>

class CUIFCommandRouter;

class CUIFCaptionBar : public QWidget {
    Q_OBJECT
public:
    enum Alignment { AlignLeft = 1, AlignRight = 2, AlignCenter = 3 };

    explicit CUIFCaptionBar(QWidget* parent = nullptr);
    ~CUIFCaptionBar() override;

    // Setters; each lays the bar out again and repaints.
    void SetText(const QString& text, int alignment = AlignLeft);
    void SetButton(const QString& label, UINT command, int alignment = AlignRight, BOOL enabled = TRUE);
    void EnableButton(BOOL enable);
    void SetButtonPressed(BOOL forcePressed);
    // An image of its own (null: none); the strip's first image shows when there is none.
    void SetImage(const QImage& image, int alignment = AlignLeft, BOOL stretch = FALSE);
    CUIFImageStrip& Images() { return m_images; }
    // A font of the bar (a default QFont: the framework's regular font).
    void SetBarFont(const QFont& font);
    QFont BarFont() const;
    BOOL HasBarFont() const { return m_hasFont; }

    // The height the bar asks for and the element rectangles (client
    // coordinates: below the top border strip).
    void RecalcLayout();
    // Lays out the window's layout again, then the bar.
    void AdjustLayout();
    QSize GetImageSize() const;
    int GetCurrentHeight() const { return m_currentHeight; }
    QRect ClientRect() const;
    QRect ImageRect() const { return m_imageRect; }
    QRect TextRect() const { return m_textRect; }
    QRect TextDrawRect() const { return m_textDrawRect; }
    QRect ButtonRect() const { return m_buttonRect; }
    BOOL IsButtonActive() const { return m_buttonCommand != 0 && m_buttonEnabled; }
    BOOL IsButtonHot() const { return m_buttonHot; }
    BOOL IsButtonPressed() const { return m_buttonPressed; }
    QSize sizeHint() const override;

    COLORREF textColor = COLORREF(-1);       // -1: the look's caption bar text colour
    COLORREF backgroundColor = COLORREF(-1); // -1: the bar shadow colour
    COLORREF borderColor = COLORREF(-1);     // -1: the bar face
    BOOL flatBorder = FALSE;
    int borderSize = 4;
    int margin = 4;
    int spacing = 4;
    int fixedHeight = -1;
    std::function<void(UINT)> commandSink;
    const CUIFCommandRouter* router = nullptr;

signals:
    // A right click (global point) asks for the bars' context menu.
    void contextMenuAsked(QPoint global);

protected:
    virtual void OnDrawBackground(QPainter* dc, QRect rect);
    virtual void OnDrawBorder(QPainter* dc, QRect rect);
    virtual void OnDrawText(QPainter* dc, QRect rect, const QString& text);
    virtual void OnDrawImage(QPainter* dc, QRect rect);
    virtual void OnDrawButton(QPainter* dc, QRect rect, const QString& label, BOOL enabled);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Changed();

    QImage m_icon;
    CUIFImageStrip m_images;
    BOOL m_stretchImage = FALSE;
    int m_imageAlignment = AlignLeft;
    QRect m_imageRect;
    QFont m_font;
    BOOL m_hasFont = FALSE;
    QString m_text;
    int m_textAlignment = AlignLeft;
    QRect m_textRect, m_textDrawRect;
    QString m_buttonText;
    UINT m_buttonCommand = 0;
    int m_buttonAlignment = AlignLeft;
    QRect m_buttonRect;
    BOOL m_buttonPressed = FALSE;
    BOOL m_buttonHot = FALSE;
    BOOL m_buttonForcePressed = FALSE;
    BOOL m_buttonEnabled = TRUE;
    int m_currentHeight = 0;
};
