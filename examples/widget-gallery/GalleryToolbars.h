#pragma once
// The gallery's toolbars with controls: two framework bars holding an edit
// box and a combo box of the same commands (typing in one shows in the
// other), a drop-down button for a group of shapes, and a chevron that lists
// the buttons a bar has no room for when the window is narrowed. A check box
// (and the Customize command of the menus) switches the bars into customise
// mode: then buttons are selected, dragged within and between the bars or
// off them, and a right click offers the customisation menu.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class CUIFButton;
class CUIFToolBar;
class GalleryWindow;
class QApplication;

class GalleryToolbars : public QWidget {
public:
    // The command that switches customise mode (the chevrons offer it too).
    static constexpr UINT kCustomize = 40120;

    GalleryToolbars(std::function<void(const QString&)> report, QWidget* parent = nullptr);
    ~GalleryToolbars() override;

    QList<CUIFToolBar*> Bars() const { return m_bars; }
    // The frame's docked bars, customised together with the gallery's own.
    void SetFrameBars(const QList<CUIFToolBar*>& bars);
    void SetCustomizing(bool on);
    // Reads the bars' buttons as the user left them from the workspace's
    // settings; after the workspace loaded (the stored version tells how
    // the buttons were written).
    void LoadBarsState();
    bool IsCustomizing() const { return m_customizing; }

private:
    void Run(UINT id);

    std::function<void(const QString&)> m_report;
    QList<CUIFToolBar*> m_bars;
    QList<QPointer<CUIFToolBar>> m_frameBars; // the frame may delete them first
    QList<CUIFToolBar*> CustomisedBars() const;
    CUIFToolBar* m_group = nullptr;
    CUIFButton* m_customizeBox = nullptr;
    bool m_customizing = false;
};

// The Customize command's text in the gallery's language.
QString GalleryCustomizeText();

// The desktop test of dragging a button from one bar to another: shows the
// window, switches the bars into customise mode, prints "DRAG x1 y1 x2 y2"
// (global points: a button of the first bar, the end of the second bar),
// "DRAGGING" once the drag runs, "OVER <index>" once the second bar shows
// where the button would land, and "MOVED <command> <index in the second
// bar> <index in the first>" when the button arrived, then exits.
int RunToolbarDragTest(QApplication& app, GalleryWindow& window);
