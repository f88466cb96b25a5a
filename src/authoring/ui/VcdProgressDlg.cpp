#include "authoring/ui/VcdProgressDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/ProjectCommands.h"
#include "app/dialogs/ErrorInfoDlg.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "authoring/ui/RunDialogParts.h"
#include "authoring/ui/RunTextTranslation.h"
#include "authoring/ui/ShutdownComputer.h"
#include "platform/vcd/VcdData.h"
#include "controls/BitmapStatic.h"
#include "controls/LinkLabel.h"
#include "controls/SkinProgressBar.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

CDlgProgress::CDlgProgress(IRunDialogOwner* owner, CDVDProject& project, QWidget* parent)
    : CRunDialog(m_run, owner, IDD_VCD_PROGRESS_DLG, parent)
    , m_project(project)
    , m_run(project, *this)
{
    setObjectName(QStringLiteral("CDlgProgress"));
    qfu::setControlId(this, IDD_VCD_PROGRESS_DLG);
    setWindowTitle(QStringLiteral("Writing Video CD"));
    setFixedSize(504, 236);

    m_hint = new CBitmapStatic(this);
    qfu::setControlId(m_hint, 1453);
    m_hint->setGeometry(0, 0, 504, 50);
    m_status = new QLabel(QStringLiteral("Message"), this);
    qfu::setControlId(m_status, IDC_VCD_STATUS);
    m_status->setGeometry(15, 58, 474, 52);
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_bar = new CSkinProgressBar(this);
    qfu::setControlId(m_bar, IDC_VCD_PROGRESS);
    m_bar->setGeometry(15, 116, 474, 22);
    m_bar->SetRange(0, 100);
    m_help = new CLinkLabel(this);
    qfu::setControlId(m_help, IDC_VCD_HELP_LINK);
    m_help->setGeometry(15, 146, 474, 20);
    m_help->SetLinkText(QStringLiteral("Click here to get help from the software website."));
    m_help->hide();
    m_shutdown = new QCheckBox(QStringLiteral("Shutdown the computer when done"), this);
    qfu::setControlId(m_shutdown, 1186);
    m_shutdown->setGeometry(15, 194, 330, 22);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    qfu::setControlId(m_cancel, IDCANCEL);
    m_cancel->setGeometry(398, 190, 91, 28);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Shown beside Close once the image files are written.
    m_openFolder = new QPushButton(QStringLiteral("Open Folder"), this);
    m_openFolder->setObjectName(QStringLiteral("openFolder"));
    m_openFolder->setGeometry(282, 190, 110, 28);
    m_openFolder->setAutoDefault(false);
    m_openFolder->hide();
    connect(m_openFolder, &QPushButton::clicked, this,
            [this] { qfu::OpenWithDesktop(QFileInfo(m_job.cuePath).absolutePath()); });
    for (const UINT message : CVcdProgressModel::Messages())
        MapMessage(message, [this, message](WPARAM w, LPARAM l, const QVariant& payload) -> LRESULT {
            if (message == WM_IMAGE_WRITTEN && m_imageBurner && !isClosing()) {
                m_status->setText(TranslateRunText(RunText::id(IDS_VCD_WRITING)));
                m_imageBurner(m_job.cuePath);
                apply(m_model.OnMessage(WM_CDWRITE_DONE, 0, 0, {}));
                return 0;
            }
            apply(m_model.OnMessage(message, w, l, payload));
            return 0;
        });
}

CDlgProgress::~CDlgProgress()
{
    stopRunForGood();
}

void CDlgProgress::SetJob(const VcdJobRecord& job)
{
    m_job = job;
    m_run.SetJob(job);
    startModel();
}

void CDlgProgress::SetProgressPos(int percent)
{
    m_bar->setVisible(true);
    m_bar->SetPos(percent);
}

void CDlgProgress::SetProgressText(const QString& text)
{
    m_bar->SetText(text);
}

void CDlgProgress::startModel()
{
    m_model.Start(m_project.GetOutputDiscFormat() == 2, CVcdEncodeRun::TotalWorkUnits(m_project, m_job.albumsPerPage),
                  m_job.cuePath, (m_job.outputFlags & VcdOutputImageFiles) != 0,
                  (m_job.outputFlags & VcdOutputBurn) != 0 && m_job.writer);
}

bool CDlgProgress::SaveProjectQuiet()
{
    return SaveProjectForRun(&m_run.CancelEvent());
}

void CDlgProgress::initialise()
{
    const bool svcd = m_project.GetOutputDiscFormat() == 2;
    setWindowTitle(LoadLangString(svcd ? 57417 : 57418));
    ShowRunBanner(m_hint, 10);
    m_help->SetURL(QString::fromLatin1(CErrorInfoDlg::kTroubleShootingUrl));
    m_help->SetUnderline(TRUE);
    m_help->SetColours(0xC80000, 0x960000, 0x00C800);
    m_help->SetLinkText(LoadLangString(IDS_TROUBLESHOOTING_LINK));
    m_help->hide();
    m_shutdown->setChecked(m_project.GetOptionsData()->bShutdownWhenDone != 0);
    startModel();
}

void CDlgProgress::startRefused()
{
    apply(m_model.OnMessage(WM_RUN_ERROR, 0, 0, {}));
}

QString CDlgProgress::GetStatusText() const
{
    return m_status->text();
}

QString CDlgProgress::GetBarText() const
{
    return m_bar->GetWindowText();
}

bool CDlgProgress::IsHelpLinkVisible() const
{
    return m_help->isVisible();
}

void CDlgProgress::apply(const VcdDisplayUpdate& u)
{
    if (!u.handled || isClosing())
        return;
    m_model.SetShutdownAsked(m_shutdown->isChecked());
    if (u.status)
        m_status->setText(TranslateRunText(*u.status));
    if (u.barPos)
        m_bar->SetPos(*u.barPos);
    if (u.barText)
        m_bar->SetText(LookupDictionary(TranslateRunText(*u.barText)));
    if (u.barVisible)
        m_bar->setVisible(*u.barVisible);
    if (u.showHelpLink)
        m_help->show();
    if (u.done || u.showClose || u.shutdown || u.closeWindow)
        runEnded([this, u] { showEnd(u); });
}

void CDlgProgress::showEnd(const VcdDisplayUpdate& u)
{
    if (u.done)
        m_done = true;
    if (u.failureDetail) {
        // The cause (the tool and its reason) under the message, not only in
        // the log: the processing-error dialog, with View Log and the
        // trouble-shooting link.
        const QString text = u.status ? TranslateRunText(*u.status) : QString();
        CErrorInfoDlg info(this);
        info.m_strErrorInfo = text.contains(*u.failureDetail) ? text : text + QStringLiteral("\n\n") + *u.failureDetail;
        info.DoModal();
    }
    if (u.showClose) {
        m_showClose = true;
        m_cancel->setText(LookupDictionary(QStringLiteral("&Close")));
        m_cancel->setEnabled(true);
        // Return presses Close.
        m_cancel->setDefault(true);
        m_cancel->setFocus();
        if (m_done && (m_job.outputFlags & VcdOutputImageFiles) && QFileInfo::exists(m_job.cuePath)) {
            m_openFolder->setText(LookupDictionary(QStringLiteral("Open Folder")));
            m_openFolder->show();
        }
    }
    if (u.shutdown) {
        m_run.Wait();
        ShutdownComputer();
        return;
    }
    if (u.closeWindow)
        closeWith(QDialog::Rejected);
}
