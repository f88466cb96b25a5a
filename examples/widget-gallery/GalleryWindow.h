#pragma once
// The gallery's window, a framework frame with the menu bar and the toolbar
// docked under it: a look switcher and, drawn by the framework in the
// chosen look, its buttons (push, check and radio, with images and glyphs),
// a toolbar with popup menus, the menu glyphs, pane captions, a dialog on the dialog base with a link
// button, a property sheet and the property grid. A status line tells what
// the last control did.

#include "platform/messages/Messages.h"
#include "uiframework/frames/FrameWnd.h"

#include <QList>
#include <QString>
#include <QWidget>

class CUIFButton;
class GalleryMenus;
class GalleryToolbars;
class CUIFPropList;
class QComboBox;
class QLabel;

class GalleryWindow : public CMessageReceiver<CUIFFrameWnd> {
public:
    explicit GalleryWindow(QWidget* parent = nullptr);

    // The looks in the switcher's order, with their file-name tags.
    static int LookCount();
    // Whether the settings keep the window's place and size from an earlier run.
    static bool HasStoredPlacement();
    static QString LookTag(int look);
    // Switches to a look (an index into the switcher).
    void SetLook(int look);
    // Makes the look current (no switcher to follow).
    static void ApplyLook(int look);
    // The look a person chose is kept with the gallery's settings (under the
    // workspace's "Gallery" key, value "Look"); it is read before the
    // framework's state, so the stored Look 2000 option goes to that look.
    void LoadLook();
    BOOL SaveFrameSettings() override;

    // One picture per look of the window, the dialog and the property sheet,
    // written to dir as widget-gallery-<look>[-de].png. FALSE when a file
    // cannot be written.
    bool TakeScreenshots(const QString& dir);
    GalleryMenus* Menus() const { return m_menus; }

    // The menu bar's menus show a logo strip (GalleryThemes).
    void OnPopupMenuShowing(CUIFPopupMenu* popup) override;
    void OnDrawPopupLogo(QPainter* dc, CUIFPopupMenu* popup, const QRect& strip) override;
    GalleryToolbars* Toolbars() const { return m_toolbars; }

private:
    void BuildButtons(class QVBoxLayout* column);
    CUIFButton* AddButton(QWidget* parent, const QString& caption, unsigned long style);
    void Report(const QString& what);
    void OnButtonClicked(CUIFButton* button);
    QWidget* MakeDialog();
    // The dialog's paper-size button and its label; the button drops a
    // framework menu through the context menu manager's modal loop.
    void AddPaperChoice(QWidget* dialog, class QBoxLayout* layout);
    QWidget* MakeSheet();
    void OpenDialog();
    void OpenSheet();

    QComboBox* m_looks = nullptr;
    QLabel* m_status = nullptr;
    CUIFPropList* m_grid = nullptr;
    GalleryMenus* m_menus = nullptr;
    GalleryToolbars* m_toolbars = nullptr;
    int m_repeats = 0;
};
