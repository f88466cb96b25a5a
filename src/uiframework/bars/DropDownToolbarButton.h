#pragma once
// A toolbar button standing for a group of commands held by another toolbar
// (a CUIFDropDownToolBar, normally never shown itself). It shows the image of
// its default command with a small triangle in its lower right corner. A
// quick click runs the default command; holding the button for the drop-down
// delay (500 ms on the framework clock) opens a frame next to it showing the
// group's bar; choosing a button there runs that command, makes it the new
// default and closes the frame. A click outside closes the frame too.

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class CUIFDropDownFrame;
class CUIFDropDownToolbarButton;

// The bar of a command group, and the bar inside the open frame. Locked: its
// buttons are not customised and nothing is dropped on it.
class CUIFDropDownToolBar : public CUIFToolBar {
    Q_OBJECT
public:
    explicit CUIFDropDownToolBar(QWidget* parent = nullptr, UINT barId = 0xE850);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    BOOL HandleButtonCommand(CUIFToolbarButton* button) override;

private:
    friend class CUIFDropDownFrame;
    CUIFDropDownFrame* m_frame = nullptr; // set on the bar inside a frame
};

// The frame the button opens: a popup window holding a bar that shows the
// group's own button objects (they stay the group's).
class CUIFDropDownFrame : public QWidget {
    Q_OBJECT
public:
    explicit CUIFDropDownFrame(CUIFDropDownToolbarButton* owner);
    ~CUIFDropDownFrame() override;

    // Shows the group's bar at (x, y) (global); FALSE when there is nothing to show.
    BOOL Create(QWidget* parent, int x, int y, CUIFToolBar* sourceBar);
    // Sizes the frame to its bar and keeps it in the work area.
    void RecalcLayout();
    CUIFDropDownToolBar* GetToolBar() const { return m_toolbar; }
    CUIFDropDownToolbarButton* GetOwner() const { return m_owner; }
    void ForgetOwner() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CUIFDropDownToolbarButton* m_owner;
    CUIFDropDownToolBar* m_toolbar = nullptr;
    CUIFToolBar* m_sourceBar = nullptr;
    QPoint m_pos;
};

class CUIFDropDownToolbarButton : public CUIFToolbarButton {
    UIF_DECLARE_SERIAL(CUIFDropDownToolbarButton)
public:
    CUIFDropDownToolbarButton();
    // name: the button's name in lists; group: the bar of the group.
    CUIFDropDownToolbarButton(const QString& name, CUIFToolBar* group);
    ~CUIFDropDownToolbarButton() override;

    // The drop-down delay (ms).
    static constexpr int kDropDownDelayMs = 500;

    void CopyFrom(const CUIFToolbarButton& src) override;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL OnClick(CUIFToolBar* bar, BOOL delay = FALSE) override;
    BOOL OnClickUp() override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    void OnCancelMode() override;
    BOOL OnCustomizeMenu(CUIFMenu& menu) override;
    void Serialize(CUIFArchive& ar) override;

    // Makes a command of the group the default (its image shows).
    void SetDefaultCommand(UINT command);
    // Opens the frame next to the button; FALSE without a group, when it is
    // open already or cannot be made (then nothing is left open).
    BOOL DropDownToolbar(QWidget* bar);
    CUIFDropDownFrame* GetOpenFrame() const { return m_openFrame; }
    BOOL IsTimerPending() const;
    // The frame closed (called by the frame).
    void OnFrameClosed(CUIFDropDownFrame* frame);
    // Runs the pending button's delayed open when the delay has passed on
    // the framework clock (a 15 ms timer calls it; tests call it).
    static void ProcessPendingTimer();

    CUIFToolBar* dropDownBar = nullptr;
    QString dropDownName;
    int chosenImage = 0;

private:
    QPointer<CUIFDropDownFrame> m_openFrame;
    std::int64_t m_pendingSince = -1;
};
