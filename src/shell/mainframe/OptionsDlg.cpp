#include "shell/mainframe/OptionsDlg.h"

#include "app/lang/LangText.h"

#include "album/music/MusicOptionsPage.h"
#include "app/lang/Translator.h"
#include "platform/ui/ControlIds.h"
#include "shell/mainframe/OptionsGeneralPage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>

namespace {

constexpr QRgb kListBackground = 0xFFFFFAF1; // RGB 255, 250, 241

} // namespace

// --- caption ---------------------------------------------------------------------

CGradientCaption::CGradientCaption(QWidget* parent)
    : QLabel(parent)
{
    setFixedHeight(24);
}

void CGradientCaption::SetCaption(const QString& text)
{
    m_caption = text;
    update();
}

void CGradientCaption::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0xAC, 0xC4, 0xDD));
    g.setColorAt(1, Qt::white);
    p.fillRect(rect(), g);
    QFont f(QStringLiteral("Arial"), 10, QFont::Bold);
    f.setStyleHint(QFont::SansSerif);
    p.setFont(f);
    const int base = 3 + p.fontMetrics().ascent();
    p.setPen(QColor(0, 0, 0, 200));
    p.drawText(18, base + 1, m_caption);
    p.setPen(Qt::white);
    p.drawText(17, base, m_caption);
}

// --- dialog ----------------------------------------------------------------------

COptionsDlg::COptionsDlg(IViewSite& site, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Options"));
    m_caption = new CGradientCaption(this);
    qfu::setControlId(m_caption, 1215);
    m_list = new QListWidget(this);
    qfu::setControlId(m_list, 1190);
    m_list->setFixedWidth(104);
    m_list->setIconSize(QSize(32, 32));
    // One column of 60-pixel items: the picture over the name.
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setMovement(QListView::Static);
    m_list->setWrapping(false);
    m_list->setWordWrap(true);
    m_list->setGridSize(QSize(100, 64));
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(kListBackground));
    pal.setColor(QPalette::Text, Qt::black);
    m_list->setPalette(pal);
    m_pages = new QStackedWidget(this);
    qfu::setControlId(m_pages, 1216);
    m_general = new COptionsPage(site, m_pages);
    m_albumDefault = new CMusicOptionsPage(m_pages);
    m_pages->addWidget(m_general);
    m_pages->addWidget(m_albumDefault);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(m_caption);
    right->addWidget(m_pages, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(m_list);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ShowPage(row % 3);
    });
}

COptionsDlg::~COptionsDlg() = default;

BOOL COptionsDlg::OnInitDialog()
{
    if (m_initDone)
        return TRUE;
    m_initDone = true;
    TranslateDialog(this, IDD);
    // The captions and the two names are the program's own English texts;
    // a language file may translate them in its dictionary.
    m_captions = {LookupDictionary(QStringLiteral("General Options")),
                  LookupDictionary(QStringLiteral("Album Default Options"))};
    QStyle* style = QApplication::style();
    const QIcon icons[] = {style->standardIcon(QStyle::SP_ComputerIcon), style->standardIcon(QStyle::SP_MediaVolume)};
    const char* names[] = {"General", "Album Default"};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QListWidgetItem(icons[i], LookupDictionary(QString::fromLatin1(names[i])), m_list);
        item->setData(Qt::UserRole, i);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    m_albumDefault->OnInitDialog();
    m_general->OnInitDialog();
    ShowPage(0);
    m_list->setCurrentRow(0);
    return TRUE;
}

int COptionsDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void COptionsDlg::ShowPage(int index)
{
    if (index < 0 || index > 1)
        return;
    m_pages->setCurrentIndex(index == 0 ? 0 : 1);
    if (index < m_captions.size())
        m_caption->SetCaption(m_captions[index]);
}

void COptionsDlg::accept()
{
    m_general->OnOK();
    m_albumDefault->OnOK();
    QDialog::accept();
}
