#include "authoring/ui/EncodeOptParametersPage.h"

#include "app/core/Helpers.h"
#include "app/core/OutputFolderOpen.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "authoring/encode/VideoFileNames.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/GdiHelpers.h"
#include "platform/ui/PromptService.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/propgrid/PropList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// The string ids of the two groups' captions.
constexpr UINT IDS_VIDEO_OPTIONS = 57549;
constexpr UINT IDS_AUDIO_OPTIONS = 57550;

// Blanks (spaces only) off both ends.
QString trimSpaces(QString text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

CAVOutputProfile* profileOf(const QComboBox* combo, int index)
{
    if (index < 0 || index >= combo->count())
        return nullptr;
    return reinterpret_cast<CAVOutputProfile*>(combo->itemData(index).value<quintptr>());
}

} // namespace

CEncodeOptParametersPage::CEncodeOptParametersPage(CDVDProject* project, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("CEncodeOptParametersPage"));
    qfu::setControlId(this, IDD_ENCODE_OPT_PARAMETERS);
    // A property page counts as a dialog: its framework controls draw in
    // button colours.
    UIFMarkAsDialog(this);
    resize(540, 252);

    m_labelFolder = qfu::createControl<QLabel>(this, IDC_ENCOPT_FOLDER_LABEL, QRect(12, 12, 118, 22));
    m_labelFolder->setText(QStringLiteral("Output Folder:"));
    m_editFolder = qfu::createControl<QLineEdit>(this, IDC_ENCOPT_FOLDER, QRect(130, 10, 196, 26));
    m_buttonBrowse = qfu::createControl<QPushButton>(this, IDC_ENCOPT_BROWSE, QRect(332, 10, 100, 26));
    m_buttonBrowse->setText(QStringLiteral("Browse..."));
    m_buttonOpen = qfu::createControl<QPushButton>(this, IDC_ENCOPT_OPEN, QRect(436, 10, 92, 26));
    m_buttonOpen->setText(QStringLiteral("Open..."));
    m_labelProfile = qfu::createControl<QLabel>(this, IDC_ENCOPT_PROFILE_LABEL, QRect(12, 46, 118, 22));
    m_labelProfile->setText(QStringLiteral("Profile:"));
    m_comboProfile = qfu::createControl<QComboBox>(this, IDC_ENCOPT_PROFILE, QRect(130, 44, 398, 26));
    m_gridFrame = qfu::createControl<QWidget>(this, IDC_ENCOPT_GRID_FRAME, QRect(12, 80, 516, 114));
    m_checkAntiFlicker = qfu::createControl<QCheckBox>(this, IDC_ENCOPT_ANTIFLICKER, QRect(12, 200, 516, 22));
    m_checkAntiFlicker->setText(QStringLiteral("Apply anti-flickering filter"));
    // Said where these outputs are chosen: the photos' captions go onto
    // discs only (a DVD's or Super Video CD's subtitle track).
    auto* captions = qfu::createControl<QLabel>(this, IDC_ENCOPT_CAPTIONS_NOTE, QRect(12, 226, 516, 22));
    captions->setText(QStringLiteral("Video files and Blu-ray folders carry no captions."));

    connect(m_comboProfile, &QComboBox::activated, this, [this](int) { OnProfileSelChange(); });
    connect(m_buttonBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_buttonOpen, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(m_checkAntiFlicker, &QCheckBox::clicked, this, [this] { OnAntiFlicker(); });

    MapMessage(WM_OUTPUT_PROFILES_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        RefillProfileCombo();
        return 0;
    });
    MapMessage(WM_SAVE_OUTPUT_OPTIONS, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        return ApplyOutputFolder();
    });
    MapMessage(CUIFPropList::PropertyChangedMessage(), [this](WPARAM, LPARAM l, const QVariant&) -> LRESULT {
        auto* object = reinterpret_cast<CUIFObject*>(l);
        if (object && object->IsKindOf(UIF_RUNTIME_CLASS(CUIFProp)))
            ApplyChangedProfileParameter(static_cast<CUIFProp*>(object));
        return 0;
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        OnLanguageChanged();
        return 0;
    });
}

void CEncodeOptParametersPage::CommitEdits()
{
    if (m_grid)
        m_grid->EndItemEdit(TRUE);
}

CEncodeOptParametersPage::~CEncodeOptParametersPage()
{
    ForgetGridItems();
}

CAVOutputProfile* CEncodeOptParametersPage::CurrentProfile() const
{
    CDVDProject* project = Project();
    return project ? project->GetCurrentAVOutputProfile() : nullptr;
}

BOOL CEncodeOptParametersPage::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    TranslateDialog(this, IDD_ENCODE_OPT_PARAMETERS);
    m_profile = CurrentProfile();

    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    COutputProfileSettings& settings = GetAppSettings()->m_outputProfile;
    if (!settings.m_strOutputFolder.isEmpty())
        manager.Set_strOutputPath(settings.m_strOutputFolder);
    m_savedFolder = manager.Get_strOutputPath();
    m_editFolder->setText(m_savedFolder);
    if (CDVDProject* project = Project())
        m_checkAntiFlicker->setChecked(project->GetOptionsData()->bAntiFlicker != 0);

    m_grid = new CUIFPropList;
    m_grid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, m_gridFrame->geometry(), this, IDC_ENCOPT_GRID);
    m_gridFrame->hide();
    setTabOrder(m_comboProfile, m_grid);
    setTabOrder(m_grid, m_checkAntiFlicker);

    RebuildParameterGrid();
    RefillProfileCombo();
    return TRUE;
}

void CEncodeOptParametersPage::ForgetGridItems()
{
    for (ProfileParameter* record : m_gridRecords)
        record->pGridItem = nullptr;
    m_gridRecords.clear();
}

void CEncodeOptParametersPage::RebuildParameterGrid()
{
    if (!m_grid)
        return;
    ForgetGridItems();
    m_grid->RemoveAll();
    m_grid->EnableHeaderCtrl(FALSE, QStringLiteral("Property"), QStringLiteral("Name"));
    m_grid->SetShadedGroupsLook(FALSE);
    m_grid->SetAlphabeticMode(FALSE);
    if (m_profile)
        AddProfileParametersToGrid();
    m_grid->AdjustLayout();
    m_grid->update();
}

void CEncodeOptParametersPage::AddProfileParametersToGrid()
{
    AddParameterGroup(IDS_VIDEO_OPTIONS, CAVOutputProfile::ParamVideoCodec, CAVOutputProfile::ParamVideoFrameRate,
                      false);
    AddParameterGroup(IDS_AUDIO_OPTIONS, CAVOutputProfile::ParamAudioCodec, CAVOutputProfile::ParamAudioChannels,
                      true);
}

void CEncodeOptParametersPage::AddParameterGroup(UINT captionId, int firstEntry, int lastEntry, bool audio)
{
    auto* group = new CUIFProp(LoadLangString(captionId), 0, FALSE);
    for (int entry = firstEntry; entry <= lastEntry; ++entry) {
        ProfileParameter* p = m_profile->GetParameter(entry);
        if (!p || !(p->dwFlags & ProfileParameter::FlagShown))
            continue;
        const QString name = LookupDictionary(p->strName);
        QString valid = p->strValidChars;
        // In the audio group a parameter without its own characters takes
        // typed blanks only: its values are chosen from the list.
        if (audio && valid.isEmpty())
            valid = QStringLiteral(" ");
        auto* item = new CUIFProp(name, CUIFVariant::Bstr(p->strValue), name,
                                  CUIFProp::UserData(reinterpret_cast<std::uintptr_t>(p)), p->strEditMask,
                                  p->strEditTemplate, valid);
        for (const QString& option : p->options)
            item->AddOption(option, TRUE);
        if (p->dwFlags & ProfileParameter::FlagDisabled)
            item->Enable(FALSE);
        item->AllowEdit((p->dwFlags & ProfileParameter::FlagEditable) ? TRUE : FALSE);
        p->pGridItem = item;
        m_gridRecords << p;
        group->AddSubItem(item);
    }
    if (group->GetSubItemsCount() > 0)
        m_grid->AddProperty(group, TRUE, TRUE);
    else
        delete group;
}

void CEncodeOptParametersPage::ApplyChangedProfileParameter(CUIFProp* prop)
{
    if (!m_profile)
        return;
    for (int entry = CAVOutputProfile::ParamFirst; entry <= CAVOutputProfile::ParamLast; ++entry) {
        ProfileParameter* p = m_profile->GetParameter(entry);
        if (!p || !(p->dwFlags & ProfileParameter::FlagShown) || p->pGridItem != prop)
            continue;
        const CUIFVariant& value = prop->GetValue();
        const QString text = value.vt == VT_BSTR ? value.bstrVal : value.ToText();
        // Compared exactly: codec names and sizes are case-sensitive, and the
        // grid must show what the profile keeps.
        if (text == p->strValue)
            return;
        p->strValue = p->nMaxLength > 0 ? text.trimmed().left(p->nMaxLength) : text;
        if (CDVDProject* project = Project())
            project->Put_bDirty(TRUE);
        if (p->strValue != text)
            ShowStoredValue(p);
        return;
    }
}

void CEncodeOptParametersPage::ShowStoredValue(ProfileParameter* record)
{
    // After the grid has finished the edit that reported the change, the row
    // shows the value as it was kept (trimmed and cut).
    QTimer::singleShot(0, this, [this, record] {
        if (!m_gridRecords.contains(record) || !record->pGridItem)
            return;
        if (record->pGridItem->FormatProperty() != record->strValue)
            record->pGridItem->SetValue(CUIFVariant::Bstr(record->strValue));
    });
}

void CEncodeOptParametersPage::RefillProfileCombo()
{
    CDVDProject* project = Project();
    if (!project)
        return;
    m_comboProfile->clear();
    const QList<QWidget*> controls{m_labelFolder, m_editFolder, m_buttonBrowse, m_buttonOpen, m_labelProfile,
                                   m_comboProfile};
    if (project->GetEmOutputType() == CDVDProject::OutputTypeBluRay) {
        CAVOutputProfileBlueRay* bluray = project->Get_pBlueRayProfile();
        if (!bluray)
            return;
        m_comboProfile->addItem(bluray->Get_strFormatDescLong(),
                                QVariant::fromValue(quintptr(static_cast<CAVOutputProfile*>(bluray))));
        m_comboProfile->setCurrentIndex(0);
        OnProfileSelChange();
        // The Blu-ray folder is written into the temporary folder.
        for (QWidget* w : controls)
            w->setEnabled(false);
        return;
    }
    CAVOutputProfileGroup* group = CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup();
    if (!group)
        return;
    int select = -1;
    for (int i = 0; i < group->Get_nProfileCount(); ++i) {
        CAVOutputProfile* profile = group->Get_pProfileArray(i);
        if (!profile)
            continue;
        if (profile == group->Get_pActiveAVOutputProfile())
            select = m_comboProfile->count();
        m_comboProfile->addItem(profile->Get_strFormatDescLong(), QVariant::fromValue(quintptr(profile)));
    }
    for (QWidget* w : controls)
        w->setEnabled(true);
    if (select >= 0) {
        m_comboProfile->setCurrentIndex(select);
        OnProfileSelChange();
    }
}

void CEncodeOptParametersPage::OnProfileSelChange()
{
    CAVOutputProfile* profile = profileOf(m_comboProfile, m_comboProfile->currentIndex());
    if (!profile || profile == m_profile)
        return;
    m_profile = profile;
    CDVDProject* project = Project();
    if (project && project->GetEmOutputType() != CDVDProject::OutputTypeBluRay) {
        CAVOutputProfileGroup* group = CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup();
        if (!group)
            return;
        group->Set_pActiveAVOutputProfile(profile);
        profile->Reset();
        project->Put_bDirty(TRUE);
    }
    if (m_grid)
        RebuildParameterGrid();
}

BOOL CEncodeOptParametersPage::ApplyOutputFolder()
{
    if (m_grid) {
        m_grid->EndItemEdit(TRUE);
        m_grid->SetCurSel(nullptr, TRUE);
    }
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    QString folder = trimSpaces(m_editFolder->text());
    if (folder.isEmpty())
        folder = manager.Get_strOutputPath();
    SanitizePath(folder, QLatin1Char('_'), TRUE);
    m_editFolder->setText(folder);
    // Paths compare exactly: folders that differ in letter case are
    // different folders here.
    if (folder != m_savedFolder || folder != manager.Get_strOutputPath()) {
        m_savedFolder = folder;
        manager.Set_strOutputPath(folder);
        COutputProfileSettings& settings = GetAppSettings()->m_outputProfile;
        settings.m_strOutputFolder = manager.Get_strOutputPath();
        settings.SaveOutputFolder();
    }
    m_refusedFolder = folder;
    if (!CDVDProject::CreateAllDirectories(folder)) {
        LogError("The output folder %s cannot be created.", qUtf8Printable(folder));
        return FALSE;
    }
    if (!qfu::folderTakesFiles(folder)) {
        LogError("No file can be written in the output folder %s.", qUtf8Printable(folder));
        return FALSE;
    }
    // Video files go into their group's folder inside it, which may be a
    // file or a folder of someone else's.
    CDVDProject* project = Project();
    if (project && project->GetEmOutputType() == CDVDProject::OutputTypeVideoFiles) {
        QString files = VideoOutputFolder();
        if (files.endsWith(QLatin1Char('/')) && files.size() > 1)
            files.chop(1);
        m_refusedFolder = files;
        if (!qfu::folderTakesFiles(files)) {
            LogError("No file can be written in the output folder %s.", qUtf8Printable(files));
            return FALSE;
        }
    }
    m_refusedFolder.clear();
    return TRUE;
}

void CEncodeOptParametersPage::OnProjectChanged()
{
    ApplyOutputFolder();
    // The opened project brings its own profile and values: they are shown
    // as they are, not reset as a choice in the list would.
    m_profile = CurrentProfile();
    if (CDVDProject* project = Project())
        m_checkAntiFlicker->setChecked(project->GetOptionsData()->bAntiFlicker != 0);
    RebuildParameterGrid();
}

void CEncodeOptParametersPage::showEvent(QShowEvent* event)
{
    CMessageReceiver<QWidget>::showEvent(event);
    if (CDVDProject* project = Project())
        m_checkAntiFlicker->setChecked(project->GetOptionsData()->bAntiFlicker != 0);
}

void CEncodeOptParametersPage::OnBrowse()
{
    ApplyOutputFolder();
    const QString chosen =
        qfu::Prompts().BrowseFolder(this, LookupDictionary(QStringLiteral("Select the output folder")), m_savedFolder);
    if (chosen.isEmpty())
        return;
    m_editFolder->setText(chosen);
    ApplyOutputFolder();
}

void CEncodeOptParametersPage::OnOpen()
{
    ApplyOutputFolder();
    if (!OpenOutputFolder(this, m_savedFolder))
        m_editFolder->setFocus();
}

void CEncodeOptParametersPage::OnAntiFlicker()
{
    CDVDProject* project = Project();
    if (!project)
        return;
    const int value = m_checkAntiFlicker->isChecked() ? 1 : 0;
    _PROJECT_OPTIONS_DATA* options = project->GetOptionsData();
    if (value == options->bAntiFlicker)
        return;
    options->bAntiFlicker = value;
    project->SetAllEncodeDirty();
}

void CEncodeOptParametersPage::OnLanguageChanged()
{
    TranslateDialog(this, IDD_ENCODE_OPT_PARAMETERS);
    update();
    RebuildParameterGrid();
}

void CEncodeOptParametersPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FillSolidRect(p, rect(), GetSkinColor(6));
}
