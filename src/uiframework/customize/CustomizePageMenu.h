#pragma once
// The Menus page of the customisation sheet: which of the frame's menus the
// menu bar shows while customising (the frame's default menu or a document
// kind's menu), so its entries can be rearranged on the bar; Reset puts the
// chosen menu back to the one the program built (asked first); the menu
// animation and menu shadow options take effect at once. With a context-menu
// manager, a context menu chosen in its list is shown on the menu bar in the
// same way, so its items are edited like a menu's (its edits live in the
// menu-state cache under the manager's menu, which the manager stores); its
// own Reset gives it back the items the program registered. Closing the page
// (destroying it with the sheet) puts back the menu the bar showed when the
// page opened. UI thread only.

#include "platform/core/WinTypes.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CUIFFrameWnd;
class CUIFMenu;
class CUIFMenuBar;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class CUIFMenuPage : public QWidget {
    Q_OBJECT
public:
    // flags: the sheet's (menu shadows 0x01, menu animations 0x08).
    CUIFMenuPage(CUIFFrameWnd* frame, UINT flags, QWidget* parent = nullptr);
    ~CUIFMenuPage() override;

    // The name a document kind's menu is listed under; unset (or an empty
    // answer): "Document menu <id>".
    void SetDocumentKindName(std::function<QString(UINT)> name);

    QComboBox* FrameMenus() const { return m_frameMenus; }
    QPushButton* ResetButton() const { return m_reset; }
    // The context menus (the first entry: none) and their reset; hidden
    // without a context-menu manager.
    QComboBox* ContextMenus() const { return m_contextMenus; }
    QPushButton* ResetContextButton() const { return m_resetContext; }
    QComboBox* Animation() const { return m_animation; }
    QCheckBox* Shadows() const { return m_shadows; }
    QString Description() const;
    CUIFMenu* ShownMenu() const { return m_shown; }

    // The animation option's value for an entry of the list and back (the
    // last entry is the desktop's setting, 999).
    static int AnimationValueForIndex(int index);
    static int AnimationIndexForValue(int value);

private:
    void FillFrameMenus();
    void OnFrameMenuChanged();
    void OnResetFrameMenu();
    void FillContextMenus();
    void OnContextMenuChanged();
    void OnResetContextMenu();
    CUIFMenu* MenuOfEntry(int index) const;

    QPointer<CUIFMenuBar> m_bar;
    QComboBox* m_frameMenus;
    QLabel* m_description;
    QPushButton* m_reset;
    QLabel* m_contextLabel;
    QComboBox* m_contextMenus;
    QPushButton* m_resetContext;
    QLabel* m_animationLabel;
    QComboBox* m_animation;
    QCheckBox* m_shadows;
    CUIFMenu* m_starting = nullptr;
    CUIFMenu* m_shown = nullptr;
    std::function<QString(UINT)> m_kindName;
};
