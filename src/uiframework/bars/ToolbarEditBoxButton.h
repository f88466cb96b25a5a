#pragma once
// A toolbar button that hosts a single-line edit on a horizontal bar. The
// button keeps the text, makes the edit when it is placed on a bar, moves it
// with the button, copies typed text to every edit box of the same command on
// all bars and stores the text with the bar's state. Enter runs the command.
// On a vertical bar it is a plain button.

#include "uiframework/bars/ToolbarButton.h"

#include <QPointer>

class QLineEdit;

class CUIFToolbarEditBoxButton : public CUIFToolbarButton {
    UIF_DECLARE_SERIAL(CUIFToolbarEditBoxButton)
public:
    CUIFToolbarEditBoxButton() = default;
    CUIFToolbarEditBoxButton(UINT id, int image, int width = 150);
    ~CUIFToolbarEditBoxButton() override;

    void CopyFrom(const CUIFToolbarButton& src) override;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL OnClick(CUIFToolBar* bar, BOOL delay = FALSE) override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    void OnMove() override;
    void OnSize(int width) override;
    void OnShow(BOOL show) override;
    void EnableWindow(BOOL enable) override;
    QWidget* GetHostedWidget() const override;
    BOOL HasHotBorder() const override;
    BOOL CanBeStretched() const override { return TRUE; }
    void Serialize(CUIFArchive& ar) override;

    // Writes the text into this button's edit (and so into every edit of the
    // command); a text equal to the current one changes nothing.
    void SetEditText(const QString& text);
    QString GetEditText() const { return contents; }
    QLineEdit* GetEdit() const;
    // The edit's rectangle on the bar, one pixel larger: the look frames it.
    QRect GetEditFrameRect() const;

    // WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL
    DWORD editStyle = 0x50000080u;
    QString contents;
    int width = 150;
    BOOL onHorizontalBar = TRUE;
    BOOL hot = FALSE; // the pointer is over the edit or it has the focus

private:
    void PlaceWindow();
    void OnTextChanged(const QString& text);

    QPointer<QLineEdit> m_edit;
};
