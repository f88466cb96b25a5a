#include "GalleryTabs.h"

#include "GalleryInput.h"
#include "GallerySections.h"
#include "GalleryStrings.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/docking/DialogBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/MDIWindowsDlg.h"
#include "uiframework/tabs/TabWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>

namespace {

enum class TabsText {
    BarTitle,
    OptionsTitle,
    StyleLabel,
    Style0,
    Style1,
    Style2,
    Style3,
    Style4,
    Style5,
    Style6,
    Style7,
    AutoColours,
    TabsOnTop,
    AddPage,
    Slides,
    Music,
    Titles,
    Output,
    PageText,
    NewPage,
    Chosen,
    Moved,
    Renamed,
    StyleChosen,
    Saved,
    ShowBars,
};

struct Text {
    const char* en;
    const char* de;
};

// In the order of TabsText.
const Text kTexts[] = {
    {"Album pages", "Albumseiten"},
    {"Tab options", "Registeroptionen"},
    {"Tab style:", "Registerstil:"},
    {"3-D", "3-D"},
    {"Flat", "Flach"},
    {"Flat with scroll bar", "Flach mit Bildlaufleiste"},
    {"3-D, scrolled", "3-D mit Bildlauf"},
    {"3-D, wide overlapping", "3-D, breit überlappend"},
    {"3-D, overlapping", "3-D, überlappend"},
    {"3-D, half overlapping", "3-D, halb überlappend"},
    {"Half overlapping, scrolled", "Halb überlappend, mit Bildlauf"},
    {"Automatic c&olours", "Automatisch&e Farben"},
    {"Tabs at the top", "Register oben"},
    {"Add pa&ge", "Seite hinzufügen"},
    {"Slides", "Dias"},
    {"Music", "Musik"},
    {"Titles", "Titel"},
    {"Output", "Ausgabe"},
    {"The album's %1.\n\nDrag: move the tab.\nDouble-click: rename it.",
     "%1 des Albums.\n\nZiehen: verschieben.\nDoppelklick: umbenennen."},
    {"Page %1", "Seite %1"},
    {"Tab \"%1\" chosen", "Register „%1“ gewählt"},
    {"Tab moved from place %1 to %2", "Register von Platz %1 nach %2 verschoben"},
    {"Tab renamed to \"%1\"", "Register in „%1“ umbenannt"},
    {"Tab style: %1", "Registerstil: %1"},
    {"Saved \"%1\"", "„%1“ gespeichert"},
    {"Show docked &bars", "An&gedockte Leisten zeigen"},
};

QString TabsString(TabsText id)
{
    const Text& t = kTexts[int(id)];
    return QString::fromUtf8(GetGalleryLanguage() == QLatin1String("de") ? t.de : t.en);
}

QString StyleName(int style)
{
    return TabsString(TabsText(int(TabsText::Style0) + style));
}

constexpr UINT kTabBarId = 0xE820;
constexpr UINT kOptionsBarId = 0xE821;
constexpr UINT kTabsId = 0xE822;
// A page's picture, kept on the page itself: the flat tab styles show no
// pictures and give none back.
constexpr char kPageImage[] = "galleryTabImage";

} // namespace

GalleryDockBars::GalleryDockBars(QWidget* content, std::function<void(const QString&)> report, QWidget* parent)
    : QWidget(parent), m_report(std::move(report))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_dock = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, this);
    row->addWidget(m_dock);
    row->addWidget(content, 1);
    m_rightDock = new CUIFDockBar(AFX_IDW_DOCKBAR_RIGHT, this);
    row->addWidget(m_rightDock);

    m_tabBar = new CUIFSizingControlBar;
    m_tabBar->Create(TabsString(TabsText::BarTitle), nullptr, QSize(240, 260), TRUE, kTabBarId);
    m_tabBar->SetMinSize(QSize(120, 120));
    connect(m_tabBar, &CUIFSizingControlBar::sizeChanged, this, [this] { Relayout(); });
    connect(m_tabBar, &CUIFSizingControlBar::hidden, this, [this] { Relayout(); });

    // The options page: its controls change the tab window at once.
    auto* page = new QWidget;
    auto* form = new QVBoxLayout(page);
    form->setContentsMargins(6, 4, 6, 4);
    auto* styleLabel = new QLabel(TabsString(TabsText::StyleLabel), page);
    auto* styles = new QComboBox(page);
    for (int style = 0; style < 8; ++style)
        styles->addItem(StyleName(style));
    styles->setCurrentIndex(m_style);
    styleLabel->setBuddy(styles);
    auto* colours = new QCheckBox(TabsString(TabsText::AutoColours), page);
    auto* top = new QCheckBox(TabsString(TabsText::TabsOnTop), page);
    auto* add = new CUIFButton(page);
    add->Create(TabsString(TabsText::AddPage), BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10), page, 0);
    add->SetImage(MakeSampleImage(SampleImage::Page));
    form->addWidget(styleLabel);
    form->addWidget(styles);
    form->addWidget(colours);
    form->addWidget(top);
    form->addWidget(add);
    form->addStretch(1);
    connect(styles, &QComboBox::currentIndexChanged, this, [this](int style) {
        SetTabStyle(style);
        m_report(TabsString(TabsText::StyleChosen).arg(StyleName(style)));
    });
    connect(colours, &QCheckBox::toggled, this, [this](bool on) {
        m_autoColours = on;
        m_tabs->EnableAutoColors(on);
    });
    connect(top, &QCheckBox::toggled, this, [this](bool on) {
        m_location = on ? TabLocationTop : TabLocationBottom;
        m_tabs->SetLocation(m_location);
    });
    connect(add, &QAbstractButton::clicked, this,
            [this] { AddPage(TabsString(TabsText::NewPage).arg(++m_added)); });

    // Sizable, so it shares the column with the pages: the edge between them
    // resizes both, and either can take the column (expand) or leave it.
    m_optionsBar = new CUIFDialogBar;
    const QSize pageSize = page->sizeHint().expandedTo(QSize(200, 0));
    m_optionsBar->CreateWithPage(TabsString(TabsText::OptionsTitle), nullptr, page, pageSize, TRUE, kOptionsBarId);
    m_optionsBar->SetMinSize(QSize(120, 60));
    m_optionsBar->sizeVert = QSize(240, pageSize.height() + 30);
    connect(m_optionsBar, &CUIFSizingControlBar::sizeChanged, this, [this] { Relayout(); });
    connect(m_optionsBar, &CUIFSizingControlBar::hidden, this, [this] { Relayout(); });
    // Floating, it rolls up to its caption while the mouse is away.
    m_optionsBar->rollState = 2;

    SetTabStyle(m_style);
    // Bars dragged off the side float in mini frames and come back; so do
    // its toolbars, dropped away from every side or double-clicked.
    m_dock->floatsToolbars = TRUE;
    m_rightDock->floatsToolbars = TRUE;
    // Bars dragged off the side float in mini frames and come back.
    connect(m_dock, &CUIFDockBar::arrangementChanged, this, [this] { Relayout(); });
    connect(m_rightDock, &CUIFDockBar::arrangementChanged, this, [this] { Relayout(); });
    m_dock->DockControlBar(m_tabBar, 0);
    m_dock->DockControlBar(m_optionsBar, 0);
    Relayout();
}

void GalleryDockBars::AddPage(const QString& name)
{
    auto* label = new QLabel(TabsString(TabsText::PageText).arg(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(6);
    label->setAutoFillBackground(true);
    MakeGalleryView(label, kGalleryTextView);
    const int image = m_tabs->GetTabsNum() % 4;
    label->setProperty(kPageImage, image);
    m_tabs->AddTab(label, name, image);
}

void GalleryDockBars::SetTabStyle(int style)
{
    m_style = style;
    auto* tabs = new CUIFTabWnd;
    tabs->Create(style, QRect(0, 0, 200, 200), nullptr, kTabsId, m_location);
    // Small images for the 3-D styles: the gallery's sample pictures.
    QImage strip(4 * 16, 16, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    {
        QPainter p(&strip);
        const SampleImage kinds[] = {SampleImage::Star, SampleImage::Circle, SampleImage::Square, SampleImage::Triangle};
        for (int i = 0; i < 4; ++i)
            p.drawImage(QRect(i * 16, 0, 16, 16), MakeSampleImage(kinds[i]));
    }
    tabs->SetImageList(strip, QSize(16, 16));
    tabs->tabSwap = TRUE;
    tabs->inPlaceRename = TRUE;
    CUIFTabWnd* old = m_tabs;
    m_tabs = tabs;
    if (old) {
        // The pages move over as the user left them: their names (renamed
        // in place), their order (tabs dragged) and the active one.
        struct Page {
            QWidget* window;
            QString label;
            int image;
        };
        QList<Page> pages;
        for (int i = 0; i < old->GetTabsNum(); ++i) {
            QWidget* window = old->GetTabWnd(i);
            const QVariant image = window ? window->property(kPageImage) : QVariant();
            Page page{window, QString(), image.isValid() ? image.toInt() : old->GetTabImage(i)};
            old->GetTabLabel(i, page.label);
            pages << page;
        }
        const int active = old->GetActiveTab();
        old->autoDestroyWindows = FALSE;
        old->RemoveAllTabs();
        for (const Page& page : pages)
            tabs->AddTab(page.window, page.label, page.image);
        tabs->SetActiveTab(active);
    } else {
        for (TabsText name : {TabsText::Slides, TabsText::Music, TabsText::Titles, TabsText::Output})
            AddPage(TabsString(name));
    }
    tabs->EnableAutoColors(m_autoColours);
    connect(tabs, &CUIFTabWnd::activeTabChanged, this, [this](int index, int) {
        QString label;
        m_tabs->GetTabLabel(index, label);
        m_report(TabsString(TabsText::Chosen).arg(label));
    });
    connect(tabs, &CUIFTabWnd::tabMoved, this, [this](int from, int to) {
        // The drop place counts the tab itself while it still stands before it.
        const int place = to > from ? to - 1 : to;
        m_report(TabsString(TabsText::Moved).arg(from + 1).arg(place + 1));
    });
    connect(tabs, &CUIFTabWnd::tabRenamed, this,
            [this](int, const QString& label) { m_report(TabsString(TabsText::Renamed).arg(label)); });
    m_tabBar->SetContent(tabs);
}

void GalleryDockBars::Relayout()
{
    // The side is as wide as its rows.
    m_dock->setFixedWidth(std::max(1, m_dock->sizeHint().width()));
    m_rightDock->setFixedWidth(std::max(1, m_rightDock->sizeHint().width()));
}

void GalleryDockBars::DockAtSide(CUIFSizingControlBar* bar, bool right)
{
    connect(bar, &CUIFSizingControlBar::sizeChanged, this, [this] { Relayout(); });
    connect(bar, &CUIFSizingControlBar::hidden, this, [this] { Relayout(); });
    CUIFDockBar* side = right ? m_rightDock : m_dock;
    // Under the side's other bars: a column of its own would widen the window.
    side->DockControlBar(bar, side->Rows().isEmpty() ? -1 : 0);
    m_sideBars << bar;
    Relayout();
}

QString GalleryShowBarsEntry()
{
    return TabsString(TabsText::ShowBars);
}

void GalleryDockBars::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The frame's View menu brings hidden bars back.
    auto* frame = dynamic_cast<CUIFFrameWnd*>(window());
    if (m_commandAdded || !frame)
        return;
    m_commandAdded = true;
    GetToolbarOptions().basicCommands << kGalleryShowBarsCommand;
    frame->FrameCommands().OnCommand(kGalleryShowBarsCommand, [this] {
        m_dock->ShowControlBar(m_tabBar, TRUE);
        m_dock->ShowControlBar(m_optionsBar, TRUE);
        for (CUIFSizingControlBar* bar : m_sideBars)
            if (auto* side = qobject_cast<CUIFDockBar*>(bar->parentWidget()))
                side->ShowControlBar(bar, TRUE);
        Relayout();
    });
}

QString GalleryWindowsEntry()
{
    return QLatin1Char('&') + UIFString(UIFStringId::WindowsTitle) + QStringLiteral("..."); // "&Windows...", Alt+W
}

void AddGalleryWindowsDialog(CUIFMDIFrameWnd& frame, std::function<void(const QString&)> report)
{
    // Always in view in the personalised menus.
    GetToolbarOptions().basicCommands << kGalleryWindowsCommand;
    frame.FrameCommands().OnCommand(kGalleryWindowsCommand, [&frame, report] {
        CUIFMDIWindowsDlg dialog(frame.MdiArea(), &frame);
        dialog.saveDocument = [report](QMdiSubWindow* child) {
            report(TabsString(TabsText::Saved).arg(child->windowTitle()));
            return TRUE;
        };
        dialog.exec();
    });
}

int RunGalleryTabsTest(QApplication& app, QWidget& window, GalleryDockBars* bars)
{
    if (!bars)
        return 2;
    window.move(0, 0);
    window.show();
    window.activateWindow();
    QTimer poll;
    bool told = false;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (told || !window.windowHandle() || !window.windowHandle()->isExposed())
            return;
        CUIFTabWnd* tabs = bars->Tabs();
        QRect first, third;
        if (!tabs->GetTabRect(0, first) || !tabs->GetTabRect(2, third))
            return;
        const QPoint from = tabs->mapToGlobal(first.center());
        const QPoint to = tabs->mapToGlobal(QPoint(third.x() + third.width() * 3 / 4, third.center().y()));
        std::printf("TABS %d %d %d %d\n", from.x(), from.y(), to.x(), to.y());
        std::fflush(stdout);
        told = true;
    });
    poll.start(20);
    QObject::connect(bars->Tabs(), &CUIFTabWnd::tabMoved, &app, [&app](int from, int to) {
        std::printf("MOVED %d %d\n", from, to);
        std::fflush(stdout);
        QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    });
    return app.exec();
}
