#pragma once
// The framework's owner-drawn push button, which can also act as a check box
// or a radio button (a check box or radio button looks like a push button
// that stays pressed while checked). It shows an image (from images of its
// own, or a built-in glyph) left of, right of or above its caption, in a
// classic 3-D, semi-flat, flat or borderless style, or through the current
// look's themed push button while the themed look is switched on; it tracks
// the pointer to show a hot state, can repeat its click while held, shows a
// tooltip and can size itself to its content.
//
// Clicks reach the owner as Qt's clicked() signal. Keyboard: Space clicks
// (toggling an auto check box, checking an auto radio button), Enter clicks
// without toggling, the arrow keys move the check within a group of auto
// radio buttons (skipping hidden and disabled ones).

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/ImageStrip.h"

#include <QAbstractButton>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPoint>

class QPainter;

// Button kinds (the low bits of the style given to Create).
constexpr DWORD BS_PUSHBUTTON = 0x0000u;
constexpr DWORD BS_CHECKBOX = 0x0002u;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003u;
constexpr DWORD BS_RADIOBUTTON = 0x0004u;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009u;
constexpr DWORD BS_LEFT = 0x0100u;
constexpr DWORD BS_RIGHT = 0x0200u;
constexpr DWORD BS_CENTER = 0x0300u;

// The drawing state handed to the drawing operations.
constexpr UINT ODS_SELECTED = 0x0001u; // pressed
constexpr UINT ODS_DISABLED = 0x0004u;
constexpr UINT ODS_FOCUS = 0x0010u;

class CUIFButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CUIFButton(QWidget* parent = nullptr);
    ~CUIFButton() override;

    // Makes the button a child of parent at rect with the caption, kind and
    // alignment of style, shown when style has WS_VISIBLE, with control id id.
    BOOL Create(const QString& caption, DWORD style, const QRect& rect, QWidget* parent, UINT id);
    UINT GetDlgCtrlID() const { return m_id; }

    // Switches the themed look of all framework buttons; off until called.
    static void EnableWinXPTheme(BOOL bEnable = TRUE);
    static BOOL IsWinXPThemeEnabled();

    // Images of the unchecked (or, with checkedSet, the checked) state:
    // normal, hot and disabled forms (null images: none). An image without
    // alpha is drawn with its light grey (lightGrayTransparent or a 24-bit
    // image) or the face colour left out.
    void SetImage(const QImage& normal, const QImage& hot = QImage(), const QImage& disabled = QImage(),
                  BOOL lightGrayTransparent = FALSE, BOOL checkedSet = FALSE);
    // A built-in menu glyph instead of images (disabledGlyph 0: none).
    void SetGlyphImage(int glyph, int disabledGlyph = 0);
    // Forgets the images and glyphs.
    void CleanUp();
    BOOL HasImage() const { return m_imageSize.width() > 0; }

    // The tooltip (an empty text switches it off).
    void SetTooltipText(const QString& text);
    // Repeats the click every delayMs while the button is held (0: never).
    void SetAutorepeatMode(int delayMs = 500);
    // The size that fits image, caption and margins; applied unless calcOnly.
    virtual QSize SizeToContent(BOOL calcOnly = FALSE);
    void SetMouseCursor(const QCursor& cursor);

    // 0 or 1 for check boxes and radio buttons, 0 for push buttons.
    int GetCheck() const;
    // Checks or unchecks a check box or radio button (a checked radio button
    // unchecks the rest of its group); ignored for push buttons.
    void SetCheck(int check);
    BOOL IsCheckBox() const { return m_isCheckBox; }
    BOOL IsRadioButton() const { return m_isRadio; }
    BOOL IsAutoCheck() const { return m_autoCheck; }
    // The pointer is over the button (the look's highlighted state).
    BOOL IsHighlighted() const { return m_hot; }
    BOOL IsPushed() const { return isDown() ? TRUE : FALSE; }
    // The button's own border (its border style), for a look that frames a
    // button the way the button itself would.
    void DrawOwnBorder(QPainter* dc, QRect& rect, UINT itemState) { CUIFButton::OnDrawBorder(dc, rect, itemState); }
    // The size that fits the content (SizeToContent); a layout neither
    // stretches a button below it nor cuts its caption.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Settings read while drawing (set before the button is shown).
    int borderStyle = 0; // 0 full 3-D, 1 semi-flat (edge only while hot), 2 flat, 3 none
    int textAlignment = 2; // 0 left, 1 right, 2 centre
    BOOL imageOnRight = FALSE;
    BOOL imageOnTop = FALSE;
    BOOL transparentBackground = FALSE;
    BOOL drawFocus = TRUE;
    BOOL highlightChecked = TRUE;
    BOOL grayDisabled = TRUE;
    BOOL notifyOnPress = FALSE; // the click is reported on the press
    BOOL noTheme = FALSE;
    BOOL autoTooltip = FALSE; // a single-line caption that does not fit becomes the tooltip
    QPoint pressedOffset{2, 2};
    COLORREF customTextColor = COLORREF(-1);
    COLORREF customHotTextColor = COLORREF(-1);
    COLORREF customFaceColor = COLORREF(-1);

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void nextCheckState() override;

    // The drawing steps, in order; subclasses replace them.
    virtual void OnFillBackground(QPainter* dc, const QRect& rect);
    virtual void OnDrawBorder(QPainter* dc, QRect& rect, UINT itemState);
    virtual void OnDraw(QPainter* dc, const QRect& rect, UINT itemState);
    virtual void OnDrawFocusRect(QPainter* dc, const QRect& rect);
    virtual void OnDrawText(QPainter* dc, const QRect& rect, const QString& text, int flags, UINT itemState);
    virtual QFont SelectFont() const;
    virtual int GetImageHorzMargin() const { return 10; }
    virtual int GetVertMargin() const { return 5; }

    // TRUE when the face is drawn by the look's themed push button.
    BOOL UsesTheme() const;

private:
    void SetHot(BOOL hot);
    void UncheckGroup();
    CUIFImageStrip& Strip(int which, BOOL checkedSet);

    static BOOL winXPTheme;

    UINT m_id = 0;
    BOOL m_hot = FALSE;
    BOOL m_isCheckBox = FALSE, m_isRadio = FALSE, m_autoCheck = FALSE;
    BOOL m_checked = FALSE; // kept for check boxes and radio buttons that do not toggle themselves
    BOOL m_themedFace = FALSE; // the last border was drawn by the theme
    QSize m_imageSize;
    CUIFImageStrip m_images[6]; // normal, hot, disabled; checked normal, hot, disabled
    int m_glyph = -1, m_disabledGlyph = -1;
    BOOL m_tooltipCheck = FALSE;
};
