#include "uiframework/customize/CustomizePageMenu.h"

#include "platform/ui/PromptService.h"
#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Item data of a document kind's entry: its resource id; the frame's own
// entry carries none.
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kSystemAnimation = 999;
const UIFStringId kAnimationNames[] = {UIFStringId::CustomizeMenuAnimNone, UIFStringId::CustomizeMenuAnimUnfold,
                                       UIFStringId::CustomizeMenuAnimSlide, UIFStringId::CustomizeMenuAnimFade,
                                       UIFStringId::CustomizeMenuAnimSystem};
constexpr int kAnimationCount = int(std::size(kAnimationNames));
} // namespace

CUIFMenuPage::CUIFMenuPage(CUIFFrameWnd* frame, UINT flags, QWidget* parent)
    : QWidget(parent), m_bar(frame ? frame->GetMenuBar() : nullptr)
{
    auto* grid = new QGridLayout(this);
    auto* menusLabel = new QLabel(UIFString(UIFStringId::CustomizeMenuFrameMenus), this);
    grid->addWidget(menusLabel, 0, 0);
    m_frameMenus = new QComboBox(this);
    menusLabel->setBuddy(m_frameMenus); // a label shows its mnemonic only with a buddy
    grid->addWidget(m_frameMenus, 0, 1);
    m_reset = new QPushButton(UIFString(UIFStringId::CustomizeMenuReset), this);
    grid->addWidget(m_reset, 0, 2);
    m_contextLabel = new QLabel(UIFString(UIFStringId::CustomizeMenuContextMenus), this);
    grid->addWidget(m_contextLabel, 1, 0);
    m_contextMenus = new QComboBox(this);
    m_contextLabel->setBuddy(m_contextMenus);
    grid->addWidget(m_contextMenus, 1, 1);
    m_resetContext = new QPushButton(UIFString(UIFStringId::CustomizeMenuResetContext), this);
    grid->addWidget(m_resetContext, 1, 2);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    grid->addWidget(m_description, 2, 0, 1, 3);
    m_animationLabel = new QLabel(UIFString(UIFStringId::CustomizeMenuAnimation), this);
    grid->addWidget(m_animationLabel, 3, 0);
    m_animation = new QComboBox(this);
    m_animationLabel->setBuddy(m_animation);
    for (UIFStringId id : kAnimationNames)
        m_animation->addItem(UIFString(id));
    grid->addWidget(m_animation, 3, 1);
    m_shadows = new QCheckBox(UIFString(UIFStringId::CustomizeMenuShadows), this);
    grid->addWidget(m_shadows, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);

    const CUIFToolbarOptions& options = GetToolbarOptions();
    m_animation->setCurrentIndex(AnimationIndexForValue(options.menuAnimation));
    m_shadows->setChecked(options.menuShadows);
    m_shadows->setVisible(flags & UIFCUSTOMIZE_MENU_SHADOWS);
    m_animationLabel->setVisible(flags & UIFCUSTOMIZE_MENU_ANIMATIONS);
    m_animation->setVisible(flags & UIFCUSTOMIZE_MENU_ANIMATIONS);
    connect(m_animation, &QComboBox::currentIndexChanged, this,
            [](int index) { GetToolbarOptions().menuAnimation = AnimationValueForIndex(index); });
    connect(m_shadows, &QCheckBox::toggled, this, [](bool on) { GetToolbarOptions().menuShadows = on ? TRUE : FALSE; });

    if (m_bar) {
        m_starting = m_bar->GetCurrentMenu();
        m_shown = m_starting;
        FillFrameMenus();
        connect(m_frameMenus, &QComboBox::currentIndexChanged, this, [this] { OnFrameMenuChanged(); });
        connect(m_reset, &QPushButton::clicked, this, [this] { OnResetFrameMenu(); });
    } else {
        m_frameMenus->setEnabled(false);
        m_reset->setEnabled(false);
        m_description->setText(UIFString(UIFStringId::CustomizeMenuNoMenuBar));
    }
    FillContextMenus();
    connect(m_contextMenus, &QComboBox::currentIndexChanged, this, [this] { OnContextMenuChanged(); });
    connect(m_resetContext, &QPushButton::clicked, this, [this] { OnResetContextMenu(); });
}

void CUIFMenuPage::FillContextMenus()
{
    m_contextMenus->addItem(UIFString(UIFStringId::CustomizeMenuContextNone));
    m_resetContext->setEnabled(false);
    const CUIFContextMenuManager* manager = GetContextMenuManager();
    if (!manager) {
        for (QWidget* w : {static_cast<QWidget*>(m_contextLabel), static_cast<QWidget*>(m_contextMenus),
                           static_cast<QWidget*>(m_resetContext)})
            w->hide();
        return;
    }
    QStringList names;
    manager->GetMenuNames(names);
    m_contextMenus->addItems(names);
    // Editing one needs the menu bar to show it on.
    const bool any = m_bar && m_contextMenus->count() > 1;
    m_contextLabel->setEnabled(any);
    m_contextMenus->setEnabled(any);
}

void CUIFMenuPage::OnContextMenuChanged()
{
    m_resetContext->setEnabled(false);
    const CUIFContextMenuManager* manager = GetContextMenuManager();
    if (!manager || !m_bar)
        return;
    const int index = m_contextMenus->currentIndex();
    if (index <= 0) {
        // Back to the frame menu chosen in the list above.
        OnFrameMenuChanged();
        return;
    }
    // The manager keeps the menu; the bar and the cache know it by address.
    auto* menu = const_cast<CUIFMenu*>(manager->GetMenuByName(m_contextMenus->currentText()));
    if (!menu) {
        GetUIFEnvironment().PlaySound(UIFSound::Beep);
        return;
    }
    // The frame menu's reset waits until the bar shows a frame menu again.
    m_reset->setEnabled(false);
    m_bar->CreateFromMenu(menu);
    m_shown = menu;
    m_description->setText(UIFString(UIFStringId::CustomizeMenuContextText));
    m_resetContext->setEnabled(true);
}

void CUIFMenuPage::OnResetContextMenu()
{
    const CUIFContextMenuManager* manager = GetContextMenuManager();
    if (!manager || !m_bar || m_contextMenus->currentIndex() <= 0)
        return;
    const QString name = m_contextMenus->currentText();
    const QString question = UIFString(UIFStringId::CustomizeMenuResetAsk).arg(name);
    if (qfu::Prompts().MessageBox(this, question, window()->windowTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    auto* menu = const_cast<CUIFMenu*>(manager->GetMenuByName(name));
    if (!menu) {
        GetUIFEnvironment().PlaySound(UIFSound::Beep);
        return;
    }
    // Without its cached content the bar builds it from the registered menu,
    // which is then cached as the menu's content again.
    GetMenuStateCache().RemoveMenu(menu);
    m_bar->CreateFromMenu(menu, FALSE, TRUE);
    GetMenuStateCache().SaveMenuBar(menu, m_bar->ContentAsMenu());
    m_bar->update();
}

CUIFMenuPage::~CUIFMenuPage()
{
    // The bar shows again what it showed when the page opened; the edits of
    // every menu stay in the menu-state cache.
    if (m_bar && m_starting)
        m_bar->CreateFromMenu(m_starting);
}

void CUIFMenuPage::SetDocumentKindName(std::function<QString(UINT)> name)
{
    m_kindName = std::move(name);
    if (m_bar) {
        const QSignalBlocker block(m_frameMenus);
        const int row = m_frameMenus->currentIndex();
        FillFrameMenus();
        m_frameMenus->setCurrentIndex(row);
        OnFrameMenuChanged();
    }
}

void CUIFMenuPage::FillFrameMenus()
{
    const QSignalBlocker block(m_frameMenus);
    m_frameMenus->clear();
    int select = -1;
    for (UINT id : m_bar->GetTemplateIds()) {
        QString name = m_kindName ? m_kindName(id) : QString();
        if (name.isEmpty())
            name = UIFString(UIFStringId::CustomizeMenuDocumentKind).arg(id);
        m_frameMenus->addItem(name, id);
        if (m_bar->GetTemplateMenu(id) == m_starting)
            select = m_frameMenus->count() - 1;
    }
    m_frameMenus->addItem(UIFString(UIFStringId::CustomizeMenuFrameEntry));
    // The frame's own menu is chosen unless a document kind's menu is showing.
    if (select < 0)
        select = m_frameMenus->count() - 1;
    m_frameMenus->setCurrentIndex(select);
    m_description->setText(m_frameMenus->itemData(select).isValid() ? UIFString(UIFStringId::CustomizeMenuDocumentText)
                                                                    : UIFString(UIFStringId::CustomizeMenuFrameText));
}

CUIFMenu* CUIFMenuPage::MenuOfEntry(int index) const
{
    if (!m_bar || index < 0)
        return nullptr;
    const QVariant kind = m_frameMenus->itemData(index);
    return kind.isValid() ? m_bar->GetTemplateMenu(kind.toUInt()) : m_bar->GetDefaultMenu();
}

void CUIFMenuPage::OnFrameMenuChanged()
{
    if (!m_bar)
        return;
    if (m_contextMenus->currentIndex() > 0) {
        // A frame menu takes the bar back from the context menu.
        const QSignalBlocker block(m_contextMenus);
        m_contextMenus->setCurrentIndex(0);
        m_resetContext->setEnabled(false);
    }
    const int index = m_frameMenus->currentIndex();
    CUIFMenu* menu = MenuOfEntry(index);
    m_reset->setEnabled(menu != nullptr);
    if (!menu) {
        m_description->clear();
        m_shown = nullptr;
        return;
    }
    m_description->setText(m_frameMenus->itemData(index).isValid() ? UIFString(UIFStringId::CustomizeMenuDocumentText)
                                                                   : UIFString(UIFStringId::CustomizeMenuFrameText));
    // CreateFromMenu keeps the edits of the menu shown so far in the cache.
    m_bar->CreateFromMenu(menu);
    m_shown = menu;
}

void CUIFMenuPage::OnResetFrameMenu()
{
    CUIFMenu* menu = MenuOfEntry(m_frameMenus->currentIndex());
    if (!menu)
        return;
    const QString question = UIFString(UIFStringId::CustomizeMenuResetAsk).arg(m_frameMenus->currentText());
    if (qfu::Prompts().MessageBox(this, question, window()->windowTitle(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_bar->ResetMenu(menu);
    m_bar->update();
}

QString CUIFMenuPage::Description() const
{
    return m_description->text();
}

int CUIFMenuPage::AnimationValueForIndex(int index)
{
    return index == kAnimationCount - 1 ? kSystemAnimation : qBound(0, index, kAnimationCount - 2);
}

int CUIFMenuPage::AnimationIndexForValue(int value)
{
    if (value == kSystemAnimation)
        return kAnimationCount - 1;
    return value >= 0 && value < kAnimationCount - 1 ? value : 0;
}
