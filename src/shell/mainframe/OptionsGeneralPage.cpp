#include "shell/mainframe/OptionsGeneralPage.h"

#include "app/core/Helpers.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "burning/view/options/BurnOptionTV.h"
#include "controls/foldertree/FolderBrowser.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/PromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstring>

namespace {

using qfu::withId;

QLineEdit* readOnly(QWidget* parent, int id)
{
    auto* e = withId(new QLineEdit(parent), id);
    e->setReadOnly(true);
    return e;
}

} // namespace

COptionsPage::COptionsPage(IViewSite& site, QWidget* parent)
    : QWidget(parent)
    , m_site(site)
    , m_project(&site.Project())
{
    auto* tempGroup = withId(new QGroupBox(QStringLiteral("Temporary folder"), this), 1244);
    m_tempFolder = readOnly(tempGroup, 1246);
    auto* browse = withId(new QPushButton(QStringLiteral("..."), tempGroup), 1249);
    browse->setFixedWidth(32);
    auto* open = withId(new QPushButton(QStringLiteral("Browse..."), tempGroup), 1343);
    m_total = readOnly(tempGroup, 1271);
    m_free = readOnly(tempGroup, 1270);
    m_total->setAlignment(Qt::AlignRight);
    m_free->setAlignment(Qt::AlignRight);
    auto* remove = withId(new QPushButton(QStringLiteral("Remove All Temporary Folder"), tempGroup), 1268);
    auto* tempGrid = new QGridLayout(tempGroup);
    tempGrid->addWidget(m_tempFolder, 0, 0, 1, 3);
    tempGrid->addWidget(browse, 0, 3);
    tempGrid->addWidget(open, 0, 4);
    tempGrid->addWidget(withId(new QLabel(QStringLiteral("Total space (MB):"), tempGroup), 1272), 1, 0);
    tempGrid->addWidget(m_total, 1, 1);
    tempGrid->addWidget(withId(new QLabel(QStringLiteral("Free space (MB):"), tempGroup), 1273), 2, 0);
    tempGrid->addWidget(m_free, 2, 1);
    tempGrid->addWidget(remove, 2, 2, 1, 3, Qt::AlignRight);
    tempGrid->setColumnStretch(2, 1);

    auto* menuGroup = withId(new QGroupBox(QStringLiteral("DVD menu"), this), 1382);
    m_useMenu = withId(new QCheckBox(QStringLiteral("Use DVD Menu"), menuGroup), 1380);
    m_afterPlayback = withId(new QComboBox(menuGroup), 1243);
    // The item order is what the settings store.
    m_afterPlayback->addItems({QStringLiteral("Back to menu"),
                               QStringLiteral("Play next album. Back to menu after the last album"),
                               QStringLiteral("Play next album. Back to the first album after the last album"),
                               QStringLiteral("Play current album repeatly")});
    m_playAfterMenu = withId(new QCheckBox(QStringLiteral("Play Slideshow After Playing DVD Menu"), menuGroup), 1381);
    auto* menuGrid = new QGridLayout(menuGroup);
    menuGrid->addWidget(m_useMenu, 0, 0, 1, 2);
    menuGrid->addWidget(withId(new QLabel(QStringLiteral("After playing over current album:"), menuGroup), 1383), 1, 0);
    menuGrid->addWidget(m_afterPlayback, 1, 1);
    menuGrid->addWidget(m_playAfterMenu, 2, 0, 1, 2);
    menuGrid->setColumnStretch(1, 1);

    auto* tvHost = withId(new QWidget(this), 1250);
    m_tv = new CBurnOptionTV(m_project, m_site, tvHost);
    m_tv->SetEmbedded(true);
    auto* tvLayout = new QVBoxLayout(tvHost);
    tvLayout->setContentsMargins(0, 0, 0, 0);
    tvLayout->addWidget(m_tv);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tempGroup);
    layout->addWidget(menuGroup);
    layout->addWidget(tvHost, 1);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &COptionsPage::RefreshDiskSpace);
    connect(browse, &QPushButton::clicked, this, &COptionsPage::OnBrowseTempFolder);
    connect(open, &QPushButton::clicked, this, &COptionsPage::OnOpenTempFolder);
    connect(remove, &QPushButton::clicked, this, &COptionsPage::OnRemoveTempFolders);
}

COptionsPage::~COptionsPage() = default;

BOOL COptionsPage::OnInitDialog()
{
    m_tv->OnInitDialog();
    TranslateDialog(this, IDD);
    m_copy = GetAppSettings()->m_general;
    QString folder = m_copy.m_strTempFolder;
    if (folder.isEmpty())
        folder = m_project->Get_strTempFilePathBase();
    m_tempFolder->setText(folder);
    m_useMenu->setChecked(m_copy.m_bUseDVDMenu != 0);
    m_playAfterMenu->setChecked(m_copy.m_bPlaySlideshowAfterPlayingMenu != 0);
    // The remainder keeps the sign: a negative stored value selects nothing.
    const int mode = m_copy.m_nPlaybackMode % 4;
    m_afterPlayback->setCurrentIndex(mode >= 0 ? mode : -1);
    m_tv->LoadSettings(m_copy.TvBlock());
    RefreshDiskSpace();
    m_timer->start();
    return TRUE;
}

void COptionsPage::RefreshDiskSpace()
{
    ULONGLONG total = 0, free = 0;
    GetDiskTotalAndFree(m_tempFolder->text(), &total, &free);
    const auto mb = [](ULONGLONG bytes) {
        const unsigned n = unsigned(bytes / 1024 / 1024);
        return n ? FormatThousands(n) : QStringLiteral("0");
    };
    m_total->setText(mb(total));
    m_free->setText(mb(free));
}

void COptionsPage::OnBrowseTempFolder()
{
    CFolderBrowser browser(m_tempFolder->text(), this);
    if (browser.DoModal() != IDOK)
        return;
    const QString chosen = browser.GetFolderPath();
    m_tempFolder->setText(chosen);
    RefreshDiskSpace();
    // The project works in the new folder at once, whatever the dialog's
    // answer: its next work folder is made there.
    if (chosen.compare(m_project->Get_strTempFilePathBase(), Qt::CaseInsensitive) != 0)
        m_project->Put_strTempFilePathBase(chosen);
}

void COptionsPage::OnOpenTempFolder()
{
    qfu::OpenWithDesktop(m_tempFolder->text());
}

void COptionsPage::OnRemoveTempFolders()
{
    if (qfu::Prompts().MessageBox(this, LoadLangString(IDS_CLEAN_TEMP_FOLDERS), GetProductTitle(), MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return;
    // Only the program's own stale work folders go; the open project's stays.
    CleanTempSessionFolders(m_tempFolder->text(), m_project->Get_strTempFilePath());
    RefreshDiskSpace();
}

void COptionsPage::OnOK()
{
    m_timer->stop();
    m_copy.m_nPlaybackMode = m_afterPlayback->currentIndex();
    m_copy.m_bUseDVDMenu = m_useMenu->isChecked() ? 1 : 0;
    m_copy.m_bPlaySlideshowAfterPlayingMenu = m_playAfterMenu->isChecked() ? 1 : 0;
    m_copy.m_strTempFolder = m_tempFolder->text();
    TvSettingsBlock tv = m_copy.TvBlock();
    m_tv->StoreSettings(tv);
    m_copy.SetTvBlock(tv);
    GetAppSettings()->m_general = m_copy;
    GetAppSettings()->m_general.Save();

    const _PROJECT_OPTIONS_DATA before = *m_project->GetOptionsData();
    _PROJECT_OPTIONS_DATA after = before;
    after.bUseDVDMenu = m_copy.m_bUseDVDMenu;
    after.nPlaybackMode = m_copy.m_nPlaybackMode;
    after.bPlaySlideshowAfterPlayingMenu = m_copy.m_bPlaySlideshowAfterPlayingMenu;
    after.bPAL = tv.bPAL;
    after.bCropEnable = tv.bCropEnable;
    after.nCropRatio = tv.nCropRatio;
    after.nCorrection = tv.nCorrection;
    after.bAntiFlicker = tv.bAntiFlicker;
    // The page's photo scale is the one the settings now hold: the project
    // takes it too, or it would keep drawing with the other one.
    after.nPhotoScaleMode = tv.nPhotoScaleMode;
    if (std::memcmp(&before, &after, sizeof after) != 0) {
        m_project->SetProjectOptionsData(&after);
        m_project->SetAllEncodeDirty();
        m_site.ProjectOptionsChanged();
    }
    if (after.nCorrection != before.nCorrection)
        m_site.DisplayOptionsChanged(false);
}
