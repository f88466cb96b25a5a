#include "app/dialogs/AboutDlg.h"

#include "app/core/Helpers.h"
#include "app/core/WindowRegistry.h"
#include "app/lang/LanguageMenu.h"
#include "app/lang/Translator.h"
#include "app/skin/ResourceBitmap.h"
#include "platform/core/Paths.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The picture on top; below it a strip with the three buttons kept together
// at the right, 12 pixels apart and 30 from the right edge.
LAYOUTRULE* aboutLayoutRules(LAYOUTRULE* r)
{
    const struct { WORD flags; int id; int size; } rules[18] = {
        {0x13, 0, 0},  {0x01, -1, 1},  {0x04, CAboutDlg::IDC_PICTURE, 0}, {0x13, 0, 0},
        {0x01, -1, 10}, {0x24, 0, 0},  {0x03, 0, 0}, {0x04, CAboutDlg::IDC_LEGAL_NOTICE, 0},
        {0x01, -1, 12}, {0x04, CAboutDlg::IDC_CREDITS, 0}, {0x01, -1, 12}, {0x04, IDOK, 0},
        {0x01, -1, 30}, {0xF0, -1, 0}, {0x03, 0, 0}, {0xF0, -1, 0},
        {0xF0, -1, 0},  {0x00, -1, 0},
    };
    for (int i = 0; i < 18; ++i)
        r[i].Set(rules[i].flags, rules[i].id, rules[i].size);
    return r;
}

QPushButton* addButton(QWidget* parent, const QString& text, int id)
{
    auto* b = new QPushButton(text, parent);
    qfu::setControlId(b, id);
    // The designed size the layout keeps; wide enough for the German texts.
    b->resize(std::max(100, b->sizeHint().width()), 26);
    return b;
}

QPlainTextEdit* readOnlyText(QWidget* parent, int id)
{
    auto* edit = new QPlainTextEdit(parent);
    qfu::setControlId(edit, id);
    edit->setReadOnly(true);
    edit->setTabChangesFocus(true);
    return edit;
}

QHBoxLayout* closeRow(QWidget* dlg, const QString& text)
{
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    auto* close = new QPushButton(text, dlg);
    qfu::setControlId(close, IDOK);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, dlg, [dlg] { static_cast<QDialog*>(dlg)->done(IDOK); });
    row->addWidget(close);
    return row;
}

} // namespace

// --- About ----------------------------------------------------------------------

CAboutDlg::CAboutDlg(QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_layout(aboutLayoutRules(m_rules))
{
    qfu::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The picture's place: the dialog paints the picture itself.
    auto* picture = new QWidget(this);
    qfu::setControlId(picture, IDC_PICTURE);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->resize(320, 200);
    auto* legal = addButton(this, QStringLiteral("Legal Notice"), IDC_LEGAL_NOTICE);
    auto* credits = addButton(this, QStringLiteral("Credits"), IDC_CREDITS);
    auto* close = addButton(this, QStringLiteral("Close"), IDOK);
    close->setDefault(true);
    connect(legal, &QPushButton::clicked, this, &CAboutDlg::OnLegalNotice);
    connect(credits, &QPushButton::clicked, this, &CAboutDlg::OnCredits);
    connect(close, &QPushButton::clicked, this, [this] { done(IDOK); });
    resize(320, 200 + kButtonStripHeight);
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        Translate();
        return 0;
    });
}

void CAboutDlg::Translate()
{
    // The caption is the translated "About" followed by the product title.
    setWindowTitle(QStringLiteral("About"));
    TranslateDialog(this, IDD);
    if (!m_bitmap.isNull())
        setWindowTitle(windowTitle() + QLatin1Char(' ') + GetProductTitle());
}

BOOL CAboutDlg::OnInitDialog()
{
    Translate();
    if (!LoadResourceBitmap(&m_bitmap, IDB_ABOUT))
        return FALSE;
    if (QWidget* picture = CLayoutEngine::FindChild(this, IDC_PICTURE))
        picture->resize(m_bitmap.size());
    // The buttons keep the width of their (translated) texts.
    for (int id : {IDC_LEGAL_NOTICE, IDC_CREDITS, int(IDOK)})
        if (QWidget* b = CLayoutEngine::FindChild(this, id))
            b->resize(std::max(100, b->sizeHint().width()), 26);
    m_layout.InitFromDialog(this);
    const QSize size(m_bitmap.width(), m_bitmap.height() + kButtonStripHeight);
    setFixedSize(size);
    if (QScreen* screen = (parentWidget() ? parentWidget()->screen() : this->screen())) {
        QRect r(QPoint(), size);
        r.moveCenter((parentWidget() && parentWidget()->isVisible() ? parentWidget()->frameGeometry()
                                                                      : screen->availableGeometry())
                         .center());
        move(r.topLeft());
    }
    Translate();
    m_laidOut = true;
    OnSize(size.width(), size.height());
    return TRUE;
}

int CAboutDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CAboutDlg::OnSize(int cx, int cy)
{
    if (!m_laidOut)
        return;
    m_layout.LayoutDialog(this, QRect(0, 0, cx, cy));
}

void CAboutDlg::resizeEvent(QResizeEvent* event)
{
    CMessageReceiver<QDialog>::resizeEvent(event);
    OnSize(width(), height());
}

void CAboutDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_bitmap.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    p.drawImage(0, 0, m_bitmap);
    // Below the picture the strip carries on in the picture's bottom colour,
    // a shade darker, so the buttons sit on the picture's ground.
    const QColor ground = QColor(m_bitmap.pixel(0, m_bitmap.height() - 1)).darker(115);
    p.fillRect(QRect(0, m_bitmap.height(), width(), height() - m_bitmap.height()), ground);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event)
{
    // A click on the picture does nothing.
    event->accept();
}

void CAboutDlg::OnLegalNotice()
{
    CLegalNoticeDlg dlg(this);
    dlg.DoModal();
}

void CAboutDlg::OnCredits()
{
    CCreditsDlg dlg(this);
    dlg.DoModal();
}

// --- Credits --------------------------------------------------------------------

CCreditsDlg::CCreditsDlg(QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
{
    qfu::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Credits"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* thanks = new QLabel(QStringLiteral("Special Thanks:"), this);
    qfu::setControlId(thanks, IDC_SPECIAL_THANKS);
    layout->addWidget(thanks);
    m_edit = readOnlyText(this, IDC_TEXT);
    thanks->setBuddy(m_edit);
    layout->addWidget(m_edit, 1);
    layout->addLayout(closeRow(this, QStringLiteral("Close")));
    resize(440, 280);
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        TranslateDialog(this, IDD);
        return 0;
    });
}

BOOL CCreditsDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    // The translators are those of the languages the main window lists.
    if (GetWindowRegistry()->m_pMainWindow)
        FillTranslatorsText(m_edit);
    return TRUE;
}

int CCreditsDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

QString CCreditsDlg::GetText() const
{
    return m_edit->toPlainText();
}

// --- Legal notice ---------------------------------------------------------------

CLegalNoticeDlg::CLegalNoticeDlg(QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
{
    qfu::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Legal Notice"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_edit = readOnlyText(this, IDC_TEXT);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_edit, 1);
    layout->addLayout(closeRow(this, QStringLiteral("OK")));
    resize(620, 460);
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        TranslateDialog(this, IDD);
        return 0;
    });
}

QString CLegalNoticeDlg::ReadNotice(const QString& folder)
{
    QFile f(qfu::joinPath(folder, QLatin1String(kFileName)));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // A notice is a few pages; a runaway file is not read whole.
    QByteArray data = f.read(4 * 1024 * 1024);
    // The text ends at the first zero byte, as a C string would.
    if (const qsizetype nul = data.indexOf('\0'); nul >= 0)
        data.truncate(nul);
    return QString::fromUtf8(data);
}

BOOL CLegalNoticeDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_edit->setPlainText(ReadNotice(GetExeFolder()));
    return TRUE;
}

int CLegalNoticeDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

QString CLegalNoticeDlg::GetText() const
{
    return m_edit->toPlainText();
}
