#include "burning/view/webalbum/BurnOptWebAlbumPage.h"

#include "app/core/Helpers.h"
#include "app/core/OutputFolderOpen.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/PromptService.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

CBurnOptWebAlbumPage::CBurnOptWebAlbumPage(CDVDProject* project, IViewSite& site, QWidget* parent)
    : CBurnOptionPage(IDD_BURN_OPT_WEBALBUM, project, parent)
    , m_site(site)
{
    setObjectName(QStringLiteral("CBurnOptWebAlbumPage"));
    resize(540, 252);
    qfu::createControl<QLabel>(this, IDC_WEB_FOLDER_LABEL, QRect(16, 14, 112, 24))->setText(QStringLiteral("Output Folder:"));
    m_editFolder = qfu::createControl<QLineEdit>(this, IDC_WEB_FOLDER, QRect(130, 12, 200, 26));
    m_buttonBrowse = qfu::createControl<QPushButton>(this, IDC_WEB_BROWSE, QRect(336, 12, 104, 26));
    m_buttonBrowse->setText(QStringLiteral("Browse..."));
    m_buttonOpen = qfu::createControl<QPushButton>(this, IDC_WEB_OPEN, QRect(444, 12, 82, 26));
    m_buttonOpen->setText(QStringLiteral("Open..."));
    qfu::createControl<QLabel>(this, IDC_WEB_STYLE_LABEL, QRect(16, 48, 200, 22))->setText(QStringLiteral("Web Style:"));
    m_listStyles = qfu::createControl<QListWidget>(this, IDC_WEB_STYLES, QRect(16, 72, 270, 168));
    // Only the place of the preview static is used.
    m_rcPreview = QRect(302, 72, 224, 168);

    connect(m_listStyles, &QListWidget::currentRowChanged, this, [this](int row) { onStyleSelected(row); });
    connect(m_buttonBrowse, &QPushButton::clicked, this, [this] { onBrowse(); });
    connect(m_buttonOpen, &QPushButton::clicked, this, [this] { onOpen(); });
    MapMessage(WM_COMMIT_WEB_ALBUM_FOLDER, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        CommitFolder();
        return 0;
    });
}

BOOL CBurnOptWebAlbumPage::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    TranslateDialog(this, IDD_BURN_OPT_WEBALBUM);
    m_catalogue = GetWebTemplates();
    if (!m_catalogue)
        return TRUE;
    const QString saved = GetAppSettings()->m_outputProfile.m_strOutputFolder;
    if (!saved.isEmpty()) {
        m_strFolder = saved;
        m_catalogue->SetOutputFolder(saved);
    } else {
        m_strFolder = m_catalogue->GetOutputFolder();
    }
    m_strLastFolder = m_strFolder;

    m_listStyles->blockSignals(true);
    m_listStyles->clear();
    for (int i = 0; i < m_catalogue->GetStyleCount(); ++i)
        m_listStyles->addItem(m_catalogue->GetStyleDisplayName(i));
    m_listStyles->blockSignals(false);
    if (m_listStyles->count() > 0) {
        m_catalogue->SelectStyle(0);
        m_listStyles->setCurrentRow(0);
        LoadPreview(0);
    }
    m_editFolder->setText(m_strFolder);
    return TRUE;
}

void CBurnOptWebAlbumPage::LoadFromProjectOptions()
{
    OnInitDialog();
}

void CBurnOptWebAlbumPage::onStyleSelected(int row)
{
    if (row < 0 || !m_catalogue)
        return;
    LoadPreview(row);
    update(m_rcPreview);
    m_catalogue->SelectStyle(row);
    // The size estimate follows the style's picture sizes.
    m_site.EditsCommitted();
}

void CBurnOptWebAlbumPage::LoadPreview(int index)
{
    if (!m_catalogue || index < 0 || index == m_nPreview)
        return;
    m_nPreview = index;
    if (!m_imgPreview.Load(m_catalogue->GetStylePreviewPath(index))) {
        m_imgPreview.Destroy();
        return;
    }
    m_imgPreview.Resample(m_rcPreview.width(), m_rcPreview.height(), 2);
}

void CBurnOptWebAlbumPage::paintEvent(QPaintEvent* event)
{
    CBurnOptionPage::paintEvent(event);
    if (!m_imgPreview.IsValid())
        return;
    QPainter p(this);
    p.drawImage(m_rcPreview.topLeft(), m_imgPreview.GetImage());
}

void CBurnOptWebAlbumPage::CommitFolder()
{
    OnInitDialog();
    if (!m_catalogue)
        return;
    QString folder = m_editFolder->text().trimmed();
    if (folder.isEmpty())
        folder = m_catalogue->GetOutputFolder();
    SanitizePath(folder, QLatin1Char('_'), TRUE);
    // Folders that differ in letter case are different folders here.
    if (folder == m_strLastFolder && folder == m_catalogue->GetOutputFolder()) {
        m_editFolder->setText(folder);
        CDVDProject::CreateAllDirectories(folder);
        return;
    }
    m_strFolder = folder;
    m_strLastFolder = folder;
    m_catalogue->SetOutputFolder(folder);
    COutputProfileSettings& settings = GetAppSettings()->m_outputProfile;
    settings.m_strOutputFolder = m_catalogue->GetOutputFolder();
    settings.SaveOutputFolder();
    m_editFolder->setText(folder);
    if (!CDVDProject::CreateAllDirectories(folder))
        LogError("The web album folder %s could not be made.", qUtf8Printable(folder));
}

void CBurnOptWebAlbumPage::onBrowse()
{
    CommitFolder();
    const auto* label = qobject_cast<QLabel*>(qfu::findControl(this, IDC_WEB_FOLDER_LABEL));
    const QString chosen = qfu::Prompts().BrowseFolder(this, label ? label->text() : QString(), m_strFolder);
    if (chosen.isEmpty())
        return;
    m_editFolder->setText(chosen);
    CommitFolder();
}

void CBurnOptWebAlbumPage::onOpen()
{
    CommitFolder();
    if (!OpenOutputFolder(this, m_strFolder))
        m_editFolder->setFocus();
}
