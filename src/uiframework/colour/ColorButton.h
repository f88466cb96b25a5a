#pragma once
// A push button for dialogs that shows a colour and drops a colour popup
// under itself: a press, Space or Down opens it; the colour chosen there
// becomes the button's colour and is reported as clicked().

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/Button.h"

#include <QList>
#include <QPointer>

class CColorPopup;

class CUIFColorButton : public CUIFButton {
    Q_OBJECT
public:
    explicit CUIFColorButton(QWidget* parent = nullptr);
    ~CUIFColorButton() override;

    // Stores the colour and repaints.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return color; }
    // SetColor, then tells the owner (clicked()).
    void UpdateColor(COLORREF color);
    // The colours of the popup's palette on 8-bit displays (null: the
    // desktop's 256 colours).
    void RebuildPalette(const QList<COLORREF>* colours);
    // Opens the popup under the button; FALSE when one is open already.
    virtual BOOL ShowColorPopup();
    CColorPopup* GetPopup() const { return m_popup; }
    // The bar forgets its popup (the popup is closing).
    void OnPopupClosed() { m_popup = nullptr; }

    COLORREF color = 0;
    COLORREF automaticColor = COLORREF(-1);
    QList<COLORREF> colors; // empty: the 20 standard colours
    QString automaticText, otherText;
    int columns = 0;
    // The other-colours entry opens the framework's dialog (else the desktop's).
    BOOL frameworkDialog = TRUE;
    QList<COLORREF> palette;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void OnDraw(QPainter* dc, const QRect& rect, UINT itemState) override;
    QSize SizeToContent(BOOL calcOnly = FALSE) override;

private:
    QPointer<CColorPopup> m_popup;
};
