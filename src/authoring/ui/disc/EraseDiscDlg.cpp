#include "authoring/ui/disc/EraseDiscDlg.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "platform/burn/BurnEngine.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>


CEraseDiscDlg::CEraseDiscDlg(QWidget* parent, CBurnEngine* engine)
    : CMessageReceiver<QDialog>(parent)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("CEraseDiscDlg"));
    qfu::setControlId(this, IDD_ERASE_DISC);
    setWindowTitle(QStringLiteral("Erase CD-RW"));
    setFixedSize(420, 230);
    auto* group = qfu::createControl<QGroupBox>(this, IDC_ERASE_GROUP, QRect(12, 10, 396, 170));
    group->setTitle(QStringLiteral("Please select the erase method to be used"));
    m_comboMethod = qfu::createControl<QComboBox>(this, IDC_ERASE_METHOD, QRect(28, 36, 364, 26));
    m_labelInfo = qfu::createControl<QLabel>(this, IDC_ERASE_INFO, QRect(28, 72, 364, 100));
    m_labelInfo->setWordWrap(true);
    m_labelInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_buttonErase = qfu::createControl<QPushButton>(this, IDOK, QRect(226, 192, 88, 28));
    m_buttonErase->setText(QStringLiteral("Erase"));
    m_buttonErase->setDefault(true);
    m_buttonCancel = qfu::createControl<QPushButton>(this, IDCANCEL, QRect(320, 192, 88, 28));
    m_buttonCancel->setText(QStringLiteral("Cancel"));

    connect(m_comboMethod, &QComboBox::activated, this, [this](int) { OnSelchangeMethod(); });
    connect(m_buttonErase, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_buttonCancel, &QPushButton::clicked, this, [this] { reject(); });
    MapMessage(WM_ERASE_ELAPSED, [this](WPARAM w, LPARAM, const QVariant&) { return OnEraseElapsed(w); });
    MapMessage(WM_ERASE_DONE, [this](WPARAM w, LPARAM, const QVariant& p) { return OnEraseDone(w, p); });
}

CEraseDiscDlg::~CEraseDiscDlg()
{
    joinWorker();
}

void CEraseDiscDlg::joinWorker()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

int CEraseDiscDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

BOOL CEraseDiscDlg::OnInitDialog()
{
    TranslateDialog(this, IDD_ERASE_DISC);
    m_comboMethod->clear();
    m_comboMethod->addItem(LoadLangString(IDS_ERASE_QUICK));
    m_comboMethod->addItem(LoadLangString(IDS_ERASE_FULL));
    m_nEraseMethod = 0;
    m_comboMethod->setCurrentIndex(m_nEraseMethod);
    m_strInfo = LoadLangString(IDS_ERASE_QUICK_NOTE);
    m_labelInfo->setText(m_strInfo);
    return TRUE;
}

void CEraseDiscDlg::OnSelchangeMethod()
{
    m_nEraseMethod = m_comboMethod->currentIndex();
    m_strInfo = LoadLangString(m_nEraseMethod ? IDS_ERASE_FULL_NOTE : IDS_ERASE_QUICK_NOTE);
    m_labelInfo->setText(m_strInfo);
}

void CEraseDiscDlg::OnOK()
{
    CBurnEngine* engine = m_engine;
    if (!engine || m_erasing)
        return;
    if (!engine->IsUnitReady()) {
        BYTE code[5] = {};
        const bool noMedium = engine->GetErrorCode(code) && code[0] == 4 && code[1] == 2 && code[2] == 2
                              && code[3] == 0x3A;
        AfxMessageBox(noMedium ? LookupDictionary(QStringLiteral("No Medium present!"))
                               : LoadLangString(IDS_ERASE_NO_DISC),
                      MB_OK);
        return;
    }
    m_nEraseMethod = m_comboMethod->currentIndex();
    m_buttonCancel->setEnabled(false);
    m_buttonErase->setEnabled(false);
    m_comboMethod->setEnabled(false);
    m_erasing = true;
    m_stop = false;
    if (m_worker.joinable())
        m_worker.join();
    const bool full = m_nEraseMethod != 0;
    m_worker = std::thread([this, engine, full, target = CPostTarget(this)] { eraseThread(engine, full, target); });
}

void CEraseDiscDlg::eraseThread(CBurnEngine* engine, bool full, CPostTarget target)
{
    if (!engine->BlankCDRWDisc(full ? 1 : 0)) {
        target.Post(WM_ERASE_DONE, 0, 0, QStringLiteral("the disc in the recorder cannot be erased"));
        return;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    // The engine ends the blank job itself when the drive takes longer than
    // its blank time-out, so this loop ends too; the dialog going away stops
    // it within a second (the blank itself cannot be stopped).
    for (;;) {
        target.Post(WM_ERASE_ELAPSED, WPARAM(elapsed.elapsed()), 0);
        if (engine->WaitIdle(1000))
            break;
        if (m_stop)
            return;
    }
    const CBurnResult result = engine->GetLastResult();
    target.Post(WM_ERASE_DONE, result.succeeded() ? 1 : 0, 0, result.reason);
}

QString CEraseDiscDlg::ElapsedText(unsigned ms)
{
    return FormatText(LoadLangString(IDS_ERASE_ELAPSED), int(ms / 60000), int((ms / 1000) % 60));
}

LRESULT CEraseDiscDlg::OnEraseElapsed(WPARAM wParam)
{
    m_strInfo = ElapsedText(unsigned(wParam));
    m_labelInfo->setText(m_strInfo);
    return 0;
}

LRESULT CEraseDiscDlg::OnEraseDone(WPARAM wParam, const QVariant& payload)
{
    joinWorker();
    m_erasing = false;
    if (wParam) {
        LogPrintf("Erasing the rewritable disc finished successfully.");
        QDialog::done(IDOK);
        return 0;
    }
    const QString reason = payload.toString();
    LogError("Erasing the rewritable disc failed: %s", qUtf8Printable(reason));
    qfu::Prompts().MessageBox(this, LookupDictionary(QStringLiteral("Erasing the disc failed: %1")).arg(reason),
                              GetProductTitle(), MB_OK | MB_ICONERROR);
    QDialog::done(IDABORT);
    return 0;
}

void CEraseDiscDlg::done(int result)
{
    // While the disc is being blanked the dialog stays: the blank cannot be
    // stopped, and the user is to see how it ends.
    if (m_erasing)
        return;
    QDialog::done(result);
}

void CEraseDiscDlg::reject()
{
    if (m_erasing)
        return;
    QDialog::done(IDCANCEL);
}

int RunEraseDiscDialog(QWidget* parent)
{
    CEraseDiscDlg dialog(parent);
    return dialog.DoModal();
}
