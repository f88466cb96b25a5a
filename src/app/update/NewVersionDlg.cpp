#include "app/update/NewVersionDlg.h"

#include "app/core/Helpers.h"
#include "app/core/TextFormat.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "controls/LinkLabel.h"
#include "platform/messages/MessageIds.h"
#include "platform/net/HttpDownload.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/TitleFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString NewVersionText(int version, int build)
{
    // Minor versions print with two digits: 805 is 8.05, not 8.5.
    return FormatTextArgs(LoadLangString(IDS_NEW_VERSION_FOUND), {version / 100, version % 100, build});
}

void ShowNewVersionFound(QWidget* parent, int version, int build)
{
    // Report mode: no check runs, so no work folder is needed.
    CNewVersionDlg dlg(QString(), parent);
    dlg.m_strMessage = NewVersionText(version, build);
    dlg.DoModal();
}

CNewVersionDlg::CNewVersionDlg(const QString& workFolderBase, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_workFolderBase(workFolderBase)
{
    qfu::setControlId(this, IDD);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(10);

    m_message = new QLabel(this);
    qfu::setControlId(m_message, IDC_MESSAGE);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setMinimumSize(380, 110);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_message, 1);

    auto* linkRow = new QHBoxLayout();
    m_websiteLabel = new QLabel(QStringLiteral("Website:"), this);
    qfu::setControlId(m_websiteLabel, IDC_WEBSITE_LABEL);
    m_link = new CLinkLabel(this);
    qfu::setControlId(m_link, IDC_LINK);
    linkRow->addWidget(m_websiteLabel);
    linkRow->addWidget(m_link);
    linkRow->addStretch(1);
    layout->addLayout(linkRow);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    qfu::setControlId(m_close, IDC_CLOSE);
    m_close->setDefault(true);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, [this] { done(IDOK); });

    MapMessage(WM_NEW_VERSION_FOUND,
               [this](WPARAM w, LPARAM l, const QVariant&) { return OnNewVersionFound(w, l); });
    MapMessage(WM_NO_NEW_VERSION, [this](WPARAM, LPARAM, const QVariant&) { return OnNoNewVersion(); });
    MapMessage(WM_VERSION_CHECK_FAILED,
               [this](WPARAM, LPARAM, const QVariant& text) { return OnCheckFailed(text.toString()); });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        TranslateDialog(this, IDD);
        setWindowTitle(FormatText(LoadLangString(IDS_NEW_VERSION_CAPTION), qUtf8Printable(GetProductTitle())));
        qfu::KeepTitleWhole(this);
        return 0;
    });
}

CNewVersionDlg::~CNewVersionDlg()
{
    ReleaseVersionCheckWindow(this);
}

BOOL CNewVersionDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_link->SetLinkText(QString::fromLatin1(kMakerWebAddress));
    m_link->SetAutoSize(TRUE);
    m_link->SetURL(QString::fromLatin1(kUpgradePageUrl));
    m_link->SetColours(0x000064, 0xFF1414, COLORREF(-1));
    SetVersionCheckWindow(this);
    // The link to the upgrade page is always offered; offline, the dialog
    // shows only it and its caption.
    ShowLink(true);
    if (m_bCheckNow && qfu::net::InternetGetConnectedState()) {
        m_strMessage = FormatText(LoadLangString(IDS_VERSION_CHECKING), qUtf8Printable(GetProductTitle()));
        UpdateData();
        m_check.Start(GetUpdateSite(), m_workFolderBase);
    }
    setWindowTitle(FormatText(LoadLangString(IDS_NEW_VERSION_CAPTION), qUtf8Printable(GetProductTitle())));
    qfu::KeepTitleWhole(this);
    UpdateData();
    return TRUE;
}

int CNewVersionDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CNewVersionDlg::done(int result)
{
    // The window goes: no check reports to it any more, and its own check
    // ends here instead of answering nobody.
    ReleaseVersionCheckWindow(this);
    m_check.Cancel();
    CMessageReceiver<QDialog>::done(result);
}

void CNewVersionDlg::UpdateData()
{
    m_message->setText(m_strMessage);
}

QString CNewVersionDlg::GetShownMessage() const
{
    return m_message->text();
}

bool CNewVersionDlg::IsLinkShown() const
{
    return !m_link->isHidden() && !m_websiteLabel->isHidden();
}

void CNewVersionDlg::ShowLink(bool show)
{
    m_websiteLabel->setVisible(show);
    m_link->setVisible(show);
}

LRESULT CNewVersionDlg::OnNewVersionFound(WPARAM version, LPARAM build)
{
    m_strMessage = NewVersionText(int(version), int(build));
    ShowLink(true);
    UpdateData();
    return 0;
}

LRESULT CNewVersionDlg::OnNoNewVersion()
{
    m_strMessage = LoadLangString(IDS_LATEST_VERSION);
    UpdateData();
    return 0;
}

LRESULT CNewVersionDlg::OnCheckFailed(const QString& text)
{
    m_strMessage = text;
    UpdateData();
    return 0;
}
