#pragma once
// The gallery's colour controls: a text colour button on the toolbar whose
// arrow drops the colour popup (automatic, the standard colours, document
// colours and "More colours..." opening the colour dialog), and the Tools
// menu's "Colours..." opening the colour dialog. Every choice reports to the
// gallery's status line.

#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/MenuModel.h"

#include <QImage>
#include <QObject>

#include <functional>

class CUIFColorMenuButton;
class CUIFFrameWnd;
class CUIFToolBar;
class QApplication;
class QWidget;

class GalleryColours : public QObject {
public:
    // The colour button of bar (its image joins the shared strip now; the
    // button goes on the bar with AddButton); report: the status line.
    GalleryColours(CUIFToolBar* bar, std::function<void(const QString&)> report, QObject* parent = nullptr);
    // Puts a separator and the colour button at the end of the bar.
    void AddButton(CUIFToolBar* bar) const;
    ~GalleryColours() override;

    // The commands of the colour button and of "Colours...".
    const CUIFCommandTarget& Target() const { return m_target; }
    // The frame shows the colour command's prompt in its status bar.
    static void AttachToFrame(CUIFFrameWnd& frame);
    // Adds the Tools menu with "Colours..." to a menu.
    static void AddToolsMenu(CUIFMenu& menu);
    // Opens the colour dialog with the button's colour.
    void OpenColourDialog(QWidget* parent);
    // The picture for the screenshots: the window with the colour popup open
    // under the button, and the colour dialog on each of its pages.
    QImage Screenshot(QWidget* window);

private:
    CUIFColorMenuButton* Button() const;

    CUIFToolBar* m_bar;
    int m_image = -1;
    std::function<void(const QString&)> m_report;
    CUIFCommandTarget m_target;
};

// The tear-off test mode: prints "ARROW x y" (the text colour button's drop
// arrow), "CAPTION x y rx ry" (its popup's tear-off caption and a point on
// the frame's bar rows) and "SIDE x y" (a point on the left dock side)
// once the popup is open, and "DOCKED <id> <floating> <where>" (top,
// left, right or bottom) once a torn-off colour bar docked, then exits.
int RunGalleryColourTearOffTest(QApplication& app, CUIFFrameWnd& window);
