#include "uiframework/customize/CustomizePageOptions.h"

#include "platform/ui/PromptService.h"
#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/frames/FrameWnd.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QCheckBox* Box(UIFStringId text, BOOL on, QWidget* parent, QVBoxLayout* layout)
{
    auto* box = new QCheckBox(UIFString(text), parent);
    box->setChecked(on != FALSE);
    layout->addWidget(box);
    return box;
}
} // namespace

CUIFOptionsPage::CUIFOptionsPage(BOOL hasMenuBar, UINT flags, QWidget* parent) : QWidget(parent)
{
    CUIFToolbarOptions& options = GetToolbarOptions();
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QGroupBox(UIFString(UIFStringId::CustomizeMenusGroup), this);
    auto* menuLayout = new QVBoxLayout(menus);
    m_recentlyUsed = Box(UIFStringId::CustomizeRecentlyUsedMenus, options.recentlyUsedMenus, menus, menuLayout);
    m_afterDelay = Box(UIFStringId::CustomizeShowAllAfterDelay, options.showAllMenusAfterDelay, menus, menuLayout);
    m_resetUsage = new QPushButton(UIFString(UIFStringId::CustomizeResetUsage), menus);
    menuLayout->addWidget(m_resetUsage, 0, Qt::AlignLeft);
    layout->addWidget(menus);
    auto* other = new QGroupBox(UIFString(UIFStringId::CustomizeOtherGroup), this);
    auto* otherLayout = new QVBoxLayout(other);
    m_largeIcons = Box(UIFStringId::CustomizeLargeIcons, options.largeIcons, other, otherLayout);
    m_tooltips = Box(UIFStringId::CustomizeTooltips, options.tooltips, other, otherLayout);
    m_shortcutKeys = Box(UIFStringId::CustomizeShortcutKeys, options.shortcutKeys, other, otherLayout);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    m_look2000 = Box(UIFStringId::CustomizeLook2000, look && look->look2000, other, otherLayout);
    layout->addWidget(other);
    layout->addStretch(1);

    m_shortcutKeys->setEnabled(options.tooltips != FALSE);
    m_afterDelay->setEnabled(options.recentlyUsedMenus != FALSE);
    // Personalised menus need a menu bar and commands that always show.
    menus->setVisible(hasMenuBar && !options.basicCommands.isEmpty());
    const bool look2000 = (flags & UIFCUSTOMIZE_LOOK_2000) && look && look->IsLook2000Supported();
    m_look2000->setVisible(look2000);
    m_largeIcons->setVisible(!(flags & UIFCUSTOMIZE_NO_LARGE_ICONS));

    connect(m_tooltips, &QCheckBox::toggled, this, [this](bool on) {
        GetToolbarOptions().tooltips = on;
        m_shortcutKeys->setEnabled(on);
    });
    connect(m_shortcutKeys, &QCheckBox::toggled, this, [](bool on) { GetToolbarOptions().shortcutKeys = on; });
    connect(m_recentlyUsed, &QCheckBox::toggled, this, [this](bool on) {
        GetToolbarOptions().recentlyUsedMenus = on;
        m_afterDelay->setEnabled(on);
    });
    connect(m_afterDelay, &QCheckBox::toggled, this, [](bool on) { GetToolbarOptions().showAllMenusAfterDelay = on; });
    connect(m_largeIcons, &QCheckBox::toggled, this, [](bool on) { CUIFToolBar::SwitchLargeIcons(on ? TRUE : FALSE); });
    connect(m_look2000, &QCheckBox::toggled, this, [](bool on) {
        GetToolbarOptions().look2000 = on; // what the options store
        if (CUIFVisualManager* active = CUIFVisualManager::GetActiveManager())
            active->SetLook2000(on ? TRUE : FALSE);
    });
    connect(m_resetUsage, &QPushButton::clicked, this, [this] {
        if (qfu::Prompts().MessageBox(this, UIFString(UIFStringId::CustomizeResetUsageAsk), window()->windowTitle(),
                                      MB_YESNO | MB_ICONQUESTION) == IDYES)
            GetCommandUsageCounter().Reset();
    });
}
