#include "app/dialogs/ErrorInfoDlg.h"

#include "app/core/CommandIds.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

CErrorInfoDlg::CErrorInfoDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Error"));
    // The banner heads the dialog from edge to edge; the texts and buttons
    // follow with the usual margins, packed (OnInitDialog makes the dialog
    // as tall as they need at its width).
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* hint = new CBitmapStatic(this);
    qfu::setControlId(hint, 1453);
    hint->SetBitmap(GetUiResources()->m_hintBitmaps.LoadDialogHintBitmap(11, kWidth));
    outer->addWidget(hint, 0, Qt::AlignLeft | Qt::AlignTop);
    // A nested layout has no margins and takes the outer one's spacing:
    // both are given here.
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(11, 9, 11, 11);
    layout->setSpacing(6);
    outer->addLayout(layout);
    auto* explanation = new QLabel(
        QStringLiteral("An error occur during processing. We are sorry for the inconvenience that caused. You may "
                       "click the trouble-shooting links below to try to fix the problem. If the problem remains, "
                       "please don't hesitate to contact us to help improve the software. Thanks."),
        this);
    qfu::setControlId(explanation, 1316);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    m_errorText = new QLabel(this);
    qfu::setControlId(m_errorText, IDC_ERROR_TEXT);
    m_errorText->setWordWrap(true);
    m_errorText->setTextFormat(Qt::PlainText);
    layout->addWidget(m_errorText);
    m_link = new QLabel(this);
    qfu::setControlId(m_link, IDC_LINK);
    layout->addWidget(m_link);
    auto* row = new QHBoxLayout();
    row->addStretch();
    auto* viewLog = new QPushButton(QStringLiteral("View Log..."), this);
    qfu::setControlId(viewLog, IDC_VIEW_LOG);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    qfu::setControlId(close, IDC_CLOSE);
    close->setDefault(true);
    row->addWidget(viewLog);
    row->addWidget(close);
    layout->addLayout(row);
    connect(viewLog, &QPushButton::clicked, this, &CErrorInfoDlg::OnViewLog);
    connect(close, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    connect(m_link, &QLabel::linkActivated, this, [](const QString& url) { qfu::OpenWithDesktop(url); });
    resize(kWidth, heightForWidth(kWidth));
}

void CErrorInfoDlg::FitHeight()
{
    // As tall as the wrapped texts need, no taller (a fixed height left an
    // empty band between them); never taller than the screen.
    layout()->activate();
    int height = heightForWidth(kWidth);
    if (const QScreen* s = screen())
        height = std::min(height, s->availableGeometry().height() * 9 / 10);
    resize(kWidth, height);
}

BOOL CErrorInfoDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_shownError = QString::asprintf(LoadLangString(IDS_ERROR_INFO_FORMAT).toUtf8().constData(), m_strErrorInfo.toUtf8().constData());
    m_errorText->setText(m_shownError);
    // Underlined, in the link colours 0xC80000 (normal), 0x960000 (visited).
    m_link->setTextFormat(Qt::RichText);
    m_link->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000c8; text-decoration:underline\">%2</a>")
                        .arg(QString::fromLatin1(kTroubleShootingUrl), LoadLangString(IDS_TROUBLESHOOTING_LINK).toHtmlEscaped()));
    FitHeight();
    return TRUE;
}

int CErrorInfoDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CErrorInfoDlg::OnViewLog()
{
    QDialog viewer(this);
    viewer.setWindowTitle(LogPath());
    auto* layout = new QVBoxLayout(&viewer);
    auto* text = new QPlainTextEdit(&viewer);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFile f(LogPath());
    if (f.open(QIODevice::ReadOnly))
        text->setPlainText(QString::fromUtf8(f.readAll()));
    layout->addWidget(text);
    viewer.resize(760, 480);
    text->moveCursor(QTextCursor::End);
    viewer.exec();
}

CDiskSpaceWarningDlg::CDiskSpaceWarningDlg(IViewSite& site, QWidget* parent)
    : QDialog(parent)
    , m_site(site)
{
    setWindowTitle(QStringLiteral("Disk Space Warning"));
    auto* layout = new QVBoxLayout(this);
    auto* first = new QLabel(QStringLiteral("Not enough hard disk space is available to complete burning operation. "
                                            "It is necessary to delete some temporary files to free disk space."),
                             this);
    qfu::setControlId(first, 1555);
    first->setWordWrap(true);
    auto* second = new QLabel(QStringLiteral("Would you like to perform cleaning operation?"), this);
    qfu::setControlId(second, 1556);
    layout->addWidget(first);
    layout->addWidget(second);
    auto* row = new QHBoxLayout();
    row->addStretch();
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    qfu::setControlId(yes, IDOK);
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    qfu::setControlId(no, IDCANCEL);
    row->addWidget(yes);
    row->addWidget(no);
    layout->addLayout(row);
    connect(yes, &QPushButton::clicked, this, &CDiskSpaceWarningDlg::OnOK);
    connect(no, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    TranslateDialog(this, IDD);
}

int CDiskSpaceWarningDlg::DoModal()
{
    const int r = exec();
    return r == IDOK ? IDOK : IDCANCEL;
}

void CDiskSpaceWarningDlg::OnOK()
{
    m_site.PostCommand(ID_TOOLS_OPTIONS);
    done(IDOK);
}
