#include "authoring/ui/WebAlbumDlg.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/ui/RunDialogMinimiser.h"
#include "authoring/ui/RunDialogParts.h"
#include "authoring/ui/RunTextTranslation.h"
#include "controls/BitmapStatic.h"
#include "controls/SkinProgressBar.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr UINT IDS_OPEN_WEB_ALBUM_NOW = 57647; // "Do you want to open the web album now?"
}

QString TranslateWebAlbumText(const RunText& text)
{
    return text.stringId == 0 ? LookupDictionary(text.literal) : TranslateRunText(text);
}

CWebAlbumDlg::CWebAlbumDlg(CDVDProject& project, CWebAlbumTemplates& templates, QWidget* parent)
    : CRunDialog(m_run, nullptr, IDD_WEBALBUM_DLG, parent)
    , m_project(project)
    , m_run(project, *this, templates)
{
    setObjectName(QStringLiteral("CWebAlbumDlg"));
    qfu::setControlId(this, IDD_WEBALBUM_DLG);
    setWindowTitle(QStringLiteral("Create Web Album"));
    setFixedSize(504, 236);

    m_hint = new CBitmapStatic(this);
    qfu::setControlId(m_hint, IDC_WEBALBUM_HINT);
    m_hint->setGeometry(0, 0, 504, 50);
    m_status = new QLabel(this);
    qfu::setControlId(m_status, IDC_WEBALBUM_STATUS);
    m_status->setGeometry(18, 72, 468, 40);
    m_status->setWordWrap(true);
    m_progress = new CSkinProgressBar(this);
    qfu::setControlId(m_progress, IDC_WEBALBUM_PROGRESS);
    m_progress->setGeometry(18, 124, 468, 22);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    qfu::setControlId(m_cancel, IDCANCEL);
    m_cancel->setGeometry(395, 188, 91, 28);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    MapRunMessages(*this, m_model, [this](const RunDisplayUpdate& u) { apply(u); });
}

CWebAlbumDlg::~CWebAlbumDlg()
{
    stopRunForGood();
}

void CWebAlbumDlg::initialise()
{
    ShowRunBanner(m_hint, 10);
    m_progress->SetRange(0, 100);
    m_progress->SetPos(0);
    // The dialog's owner is the main window it minimises with (none alone).
    m_minimiser = std::make_unique<CRunDialogMinimiser>(this, parentWidget() ? parentWidget()->window() : nullptr);
    m_model.Start(0, RunTickCount());
    m_model.SetAlbumStatus(271, m_project.GetAlbumCount());
}

void CWebAlbumDlg::startRefused()
{
    runEnded([this] {
        qfu::Prompts().MessageBox(this, LoadLangString(IDS_RUN_ERROR), GetProductTitle(), MB_OK | MB_ICONERROR);
        closeWith(IDCANCEL);
    });
}

QString CWebAlbumDlg::GetStatusText() const
{
    return m_status->text();
}

QString CWebAlbumDlg::translate(const RunText& text) const
{
    return TranslateWebAlbumText(text);
}

void CWebAlbumDlg::apply(const RunDisplayUpdate& u)
{
    if (u.status)
        m_status->setText(TranslateWebAlbumText(*u.status));
    if (u.detailPos)
        m_progress->SetPos(*u.detailPos);
    if (u.failure)
        onRunFailed(*u.failure);
    if (u.runDone)
        runEnded([this, made = *u.runDone] { onRunDone(made); });
}

void CWebAlbumDlg::onRunFailed(const RunFailure& failure)
{
    // Shown when the run has ended (WM_WEBALBUM_RUN_DONE follows).
    m_failure = failure;
}

void CWebAlbumDlg::onRunDone(bool made)
{
    m_run.Wait();
    if (!made) {
        if (m_failure) {
            const QString text = TranslateWebAlbumText(m_failure->message);
            LogPrintf("The web album run ended early: %s (%s)", qUtf8Printable(text),
                      qUtf8Printable(m_failure->detail));
            QString shown = text;
            if (!m_failure->detail.isEmpty())
                shown += QStringLiteral("\n\n") + m_failure->detail;
            qfu::Prompts().MessageBox(this, shown, GetProductTitle(), MB_OK | MB_ICONERROR);
        }
        closeWith(IDCANCEL);
        return;
    }
    QString text = LoadLangString(IDS_WEB_ALBUM_DONE);
    const QString index = m_run.GetFirstIndexPath();
    // The box names the folder that holds the albums (an album's folder
    // holds its index page); the first album opens in the browser on Yes.
    if (!index.isEmpty())
        text += QStringLiteral("\n\n") + QDir::toNativeSeparators(QFileInfo(QFileInfo(index).absolutePath()).absolutePath());
    const QStringList skipped = m_run.GetSkippedPhotos();
    if (!skipped.isEmpty())
        text += QStringLiteral("\n\n")
                + LookupDictionary(QStringLiteral("These photos could not be read and were left out:"))
                + QStringLiteral("\n") + skipped.join(QLatin1Char('\n'));
    // The album opens only when the user asks for it.
    if (!index.isEmpty())
        text += QStringLiteral("\n\n") + LoadLangString(IDS_OPEN_WEB_ALBUM_NOW);
    const int answer = qfu::Prompts().MessageBox(this, text, GetProductTitle(),
                                                 (index.isEmpty() ? MB_OK : MB_YESNO) | MB_ICONINFORMATION);
    if (answer == IDYES && m_owner)
        PostMessage(m_owner.data(), WM_OPEN_WEB_ALBUM, 0, index.isEmpty() ? 0 : 1, index.isEmpty() ? QVariant() : QVariant(index));
    closeWith(IDOK);
}
