#pragma once
// A docking bar whose content is a dialog page: a widget whose controls carry
// command ids (the "commandId" property) and follow the frame's command
// handlers. It lays out either as a sizing control bar (sizable) or at the
// page's fixed size with room added for the border, the caption and the one
// sizable edge while docked.
//
// Making the bar from a page is Create with the page widget: its controls
// become the bar's content, and the default size is the size given (the
// page's size hint when empty).
//
// A sizable bar never gets narrower than its page's least width with a
// scroll bar beside it, so given too little room it scrolls up and down only;
// floating, it opens at the size that shows its whole page.

#include "uiframework/docking/SizingControlBar.h"

class CUIFCommandRouter;

class CUIFDialogBar : public CUIFSizingControlBar {
    Q_OBJECT
public:
    explicit CUIFDialogBar(QWidget* parent = nullptr);

    // Makes the bar around page (the bar owns it).
    BOOL CreateWithPage(const QString& title, QWidget* parent, QWidget* page, QSize defaultSize, BOOL sizable,
                        UINT id);

    QSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The least size asked for, widened to the page's least width.
    void SetMinSize(QSize size) override;
    QSize CalcDynamicLayout(int length, DWORD mode) override;

    // Enables each control with a command id by the router's answer (a
    // command nobody handles is disabled when disableIfNoHandler).
    void OnUpdateCmdUI(const CUIFCommandRouter& router, BOOL disableIfNoHandler);

    // The command id a control of the page stands for.
    static void SetControlCommand(QWidget* control, UINT id);
    static UINT ControlCommand(const QWidget* control);

    QSize defaultSize;
    BOOL sizable = FALSE;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The page's least width and size hint in the current style and font
    // give the bar's least width and its floating size.
    void FitToPage();

    QWidget* m_page = nullptr;
    QSize m_askedMin{0, 0};
};
