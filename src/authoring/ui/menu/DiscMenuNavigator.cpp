#include "authoring/ui/menu/DiscMenuNavigator.h"

#include "authoring/ui/menu/MenuIds.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {
// The drawn widths of the page, its frames and the choice list.
constexpr int kPageWidth = 460, kNavigationWidth = 444, kAfterAlbumWidth = 412, kActionWidth = 384;
} // namespace

CDiscMenuNavigator::CDiscMenuNavigator(IViewSite& site, QWidget* parent)
    : CMenuOptionPage(IDD_MENU_NAVIGATOR, site, parent)
{
    setObjectName(QStringLiteral("CDiscMenuNavigator"));
    resize(kPageWidth, 188);
    m_navigation = qfu::createControl<QGroupBox>(this, IDC_MENU_NAVIGATION_GROUP, QRect(8, 0, kNavigationWidth, 184));
    m_navigation->setTitle(QStringLiteral("DVD Menu Navigation(Only DVD Disc)"));
    m_useMenu = qfu::createControl<QCheckBox>(this, IDC_MENU_USE_MENU, QRect(24, 30, 410, 24));
    m_useMenu->setText(QStringLiteral("Use DVD Menu"));
    m_afterAlbum = qfu::createControl<QGroupBox>(this, IDC_MENU_AFTER_ALBUM_GROUP, QRect(24, 60, kAfterAlbumWidth, 70));
    m_afterAlbum->setTitle(QStringLiteral("After playing over current album:"));
    m_action = qfu::createControl<QComboBox>(this, IDC_MENU_AFTER_ALBUM, QRect(38, 88, kActionWidth, 28));
    // The item order is what the record stores; the language file may give
    // other texts for them.
    m_action->addItems({QStringLiteral("Back to menu"), QStringLiteral("Play next album. Back to menu after the last album"),
                        QStringLiteral("Play next album. Back to the first album after the last album"),
                        QStringLiteral("Play current album repeatly")});
    m_playAfter = qfu::createControl<QCheckBox>(this, IDC_MENU_PLAY_AFTER_MENU, QRect(24, 144, 410, 24));
    m_playAfter->setText(QStringLiteral("Play Slideshow After Playing DVD Menu"));

    connect(m_useMenu, &QCheckBox::clicked, this, [this] { onUseMenuClicked(); });
    connect(m_action, &QComboBox::currentIndexChanged, this, [this](int i) { onActionChanged(i); });
    connect(m_playAfter, &QCheckBox::clicked, this, [this] { onPlayAfterClicked(); });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        Load();
        return 1;
    });
}

BOOL CDiscMenuNavigator::OnInitDialog()
{
    CMenuOptionPage::OnInitDialog();
    fitToChoices();
    Load();
    return TRUE;
}

void CDiscMenuNavigator::OnLanguageChanged()
{
    CMenuOptionPage::OnLanguageChanged();
    fitToChoices();
}

void CDiscMenuNavigator::fitToChoices()
{
    int widest = 0;
    for (int i = 0; i < m_action->count(); ++i)
        widest = std::max(widest, m_action->fontMetrics().horizontalAdvance(m_action->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(m_action);
    const int needed =
        m_action->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, m_action->height()), m_action).width();
    const int grow = std::max(0, needed - kActionWidth);
    m_action->resize(kActionWidth + grow, m_action->height());
    m_afterAlbum->resize(kAfterAlbumWidth + grow, m_afterAlbum->height());
    m_navigation->resize(kNavigationWidth + grow, m_navigation->height());
    // The view centres the page; a new width keeps that centre.
    const int before = width();
    resize(kPageWidth + grow, height());
    move(x() - (width() - before) / 2, y());
}

void CDiscMenuNavigator::Load()
{
    const _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    m_loading = true;
    m_bUseMenu = o->bUseDVDMenu;
    m_bPlayAfterMenu = o->bPlaySlideshowAfterPlayingMenu;
    // The remainder of a signed division: a negative stored value selects
    // nothing.
    const int mode = o->nPlaybackMode % 4;
    m_action->setCurrentIndex(mode >= 0 ? mode : -1);
    m_useMenu->setChecked(m_bUseMenu != 0);
    m_playAfter->setChecked(m_bPlayAfterMenu != 0);
    enableDependants();
    m_loading = false;
}

void CDiscMenuNavigator::enableDependants()
{
    const bool on = m_bUseMenu != 0;
    m_action->setEnabled(on);
    m_playAfter->setEnabled(on);
}

void CDiscMenuNavigator::onUseMenuClicked()
{
    m_bUseMenu = m_useMenu->isChecked() ? 1 : 0;
    _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    if (o->bUseDVDMenu != m_bUseMenu) {
        o->bUseDVDMenu = m_bUseMenu;
        Project()->Put_bDirty(TRUE);
        PostEstimateChanged();
    }
    enableDependants();
}

void CDiscMenuNavigator::onActionChanged(int index)
{
    if (m_loading)
        return;
    const int mode = index < 0 ? 0 : index;
    _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    if (o->nPlaybackMode != mode) {
        o->nPlaybackMode = mode;
        Project()->Put_bDirty(TRUE);
    }
}

void CDiscMenuNavigator::onPlayAfterClicked()
{
    m_bPlayAfterMenu = m_playAfter->isChecked() ? 1 : 0;
    _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    if (o->bPlaySlideshowAfterPlayingMenu != m_bPlayAfterMenu) {
        o->bPlaySlideshowAfterPlayingMenu = m_bPlayAfterMenu;
        Project()->Put_bDirty(TRUE);
    }
}
