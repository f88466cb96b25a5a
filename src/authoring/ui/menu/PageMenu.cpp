#include "authoring/ui/menu/PageMenu.h"

#include "app/lang/LangText.h"
#include "app/core/Globals.h"
#include "app/core/ViewSite.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/ResourceBitmap.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "authoring/ui/menu/DiscMenuNavigator.h"
#include "authoring/ui/menu/MenuCanvas.h"
#include "authoring/ui/menu/MenuDataBusy.h"
#include "authoring/ui/menu/MenuIds.h"
#include "authoring/ui/menu/MenuImagePage.h"
#include "authoring/ui/menu/MenuMusicPage.h"
#include "authoring/ui/menu/MenuPreviewPage.h"
#include "authoring/ui/menu/MenuTemplateFolders.h"
#include "authoring/ui/menu/MenuTextPage.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/ui/menu/preview/MenuPreviewWnd.h"
#include "authoring/ui/menu/preview/VideoPreviewPage.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/lists/OwnerDrawListBox.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/DesktopOpen.h"

#include <algorithm>

#include <QApplication>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>

namespace {

constexpr const char* kMoreTemplatesUrl = "https://www.glennary-vivoduvevevo.com/more-dvd-menu-template.php";

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

} // namespace

CPageMenu::CPageMenu(IViewSite& site, QWidget* parent) : CViewPage(parent), m_site(site)
{
    setObjectName(QStringLiteral("CPageMenu"));
    resize(1000, 640);
    // Below this size the TV area would leave the canvas too small to work
    // on: the main window's view area scrolls instead.
    setMinimumSize(kLeastSize);
    m_dvdLabel = qfu::createControl<QLabel>(this, IDC_MENU_DVD_LABEL, QRect(14, 4, 200, 20));
    m_dvdLabel->setText(QStringLiteral("DVD Menu:"));
    m_tvArea = qfu::createControl<QWidget>(this, IDC_MENU_TV_AREA, QRect(10, 26, 790, 400));
    m_tvArea->hide();
    m_templateLabel = qfu::createControl<QLabel>(this, IDC_MENU_TEMPLATE_LABEL, QRect(820, 6, 150, 20));
    m_templateLabel->setText(QStringLiteral("Menu Template"));
    m_list = qfu::createControl<COwnerDrawListBox>(this, IDC_MENU_TEMPLATE_LIST, QRect(820, 26, 150, 560));
    m_barHost = qfu::createControl<QWidget>(this, IDC_MENU_MORE_TEMPLATES, QRect(810, 596, 150, 26));
    m_tabs = new CTabStrip(this);
    qfu::setControlId(m_tabs, IDC_MENU_TABS);
    m_pageArea = qfu::createControl<QWidget>(this, IDC_MENU_PAGE_AREA, QRect(10, 460, 790, 176));
    m_pageArea->hide();
    m_canvas = new CMenuCanvas(m_site, this);
    qfu::setControlId(m_canvas, IDC_MENU_CANVAS);
    m_canvas->setGeometry(QRect(24, 40, 500, 360));

    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (m_initialised)
            OnTemplateSelChange();
    });
    mapMessages();
}

void CPageMenu::createPages()
{
    m_musicPage = new CMenuMusicPage(m_site, this);
    m_imagePage = new CMenuImagePage(m_site, this);
    m_previewPage = new CMenuPreviewPage(m_site, this);
    m_preview = new CMenuPreviewWnd(1, m_site, this);
    qfu::setControlId(m_preview, IDD_MENU_PREVIEW_WINDOW);
    m_textPage = new CMenuTextPage(m_site, this);
    m_navigator = new CDiscMenuNavigator(m_site, this);
    m_videoPage = new CMenuVideoPreviewPage(this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_musicPage, m_imagePage, m_previewPage, m_preview,
                                                      m_textPage, m_navigator, m_videoPage})
        w->hide();
    LoadResourceBitmap(&m_frameBitmap, 102);
}

// Qt puts a new widget at the end of its window's Tab round. The pages are
// made when the view is first shown, long after the main window's status
// bar, so without this their controls came after the status bar's output
// format box; they sit under the tab strip, so Tab goes there from the tabs.
void CPageMenu::placePagesAfterTabs()
{
    QWidget* previous = m_tabs;
    for (QWidget* page : std::initializer_list<QWidget*>{m_musicPage, m_imagePage, m_textPage, m_navigator,
                                                         m_previewPage}) {
        QList<QWidget*> stops;
        QWidget* round = window();
        for (QWidget* w = round->nextInFocusChain(); w && w != round; w = w->nextInFocusChain()) {
            if (!page->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            // A compound control (a spin box and its line) moves as one.
            const bool inner
                = std::any_of(stops.cbegin(), stops.cend(), [w](QWidget* s) { return s->isAncestorOf(w); });
            if (!inner)
                stops << w;
        }
        for (QWidget* stop : stops) {
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

CPageMenu::~CPageMenu()
{
    m_scanAbort = true;
    if (m_preview)
        m_preview->StopPlayback();
    if (m_templateBar && m_templateBar->GetWnd() == m_barHost)
        m_templateBar->UnsubclassWindow();
}

void CPageMenu::setVisible(bool visible)
{
    // Set up when first shown: the view is not the one the program starts in.
    if (visible && !m_initialised)
        OnInitDialog();
    CViewPage::setVisible(visible);
}

void CPageMenu::PrepareDiscMenu()
{
    if (m_prepared)
        return;
    m_prepared = true;
    FillTemplateList();
    // The project's template without its page: the page is laid out (its
    // pictures decoded) when the view is first shown.
    bindProjectTemplate(QString());
    theDVDMenu.RefreshDuration();
}

BOOL CPageMenu::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    LogPrintf("Choose Menu Page begin to initalize ...");
    PrepareDiscMenu();
    createPages();
    TranslateDialog(this, IDD_MENU_VIEW);
    {
        CMenuDataBusy busy(m_site);
        theDVDMenu.ParseMenu(0);
    }
    buildTabs();
    if (CSkinMinor* ui = GetUiResources()) {
        m_templateBar = ui->m_barBrowseMenuTemplate;
        if (m_templateBar && m_templateBar->SubclassWindow(m_barHost)) {
            m_templateBar->SetNotifyMessage(this, WM_MORE_TEMPLATES_CLICK);
            m_templateBar->EnableToolTip(IDS_TIP_MENU_TABS);
            m_barHost->resize(m_templateBar->GetSize());
        }
    }
    for (auto* page : std::initializer_list<CMenuOptionPage*>{m_musicPage, m_imagePage, m_previewPage, m_textPage,
                                                              m_navigator})
        page->OnInitDialog();
    placePagesAfterTabs();
    OnMenuPageCommand(4);
    m_canvas->SetTextPage(m_textPage);
    m_preview->hide();
    m_videoPage->hide();
    m_canvas->show();
    m_initialised = true;
    LayoutControls();
    LogPrintf("Choose Menu Page finish to initalize ...");
    return TRUE;
}

// --- the template list -------------------------------------------------------------------

int CPageMenu::AddTemplateItem(const QString& name, MenuTemplateEntry* entry)
{
    // A template's name is shown in the user's language.
    return m_list->AddItem(LookupDictionary(name), entry ? entry->previewImage : QImage(), quintptr(entry));
}

void CPageMenu::nameTemplateItems()
{
    for (int i = 0; i < m_list->count(); ++i)
        if (const auto* entry = reinterpret_cast<const MenuTemplateEntry*>(m_list->GetItemData(i)))
            m_list->SetItemName(i, LookupDictionary(entry->name));
}

int CPageMenu::TemplateItemCount() const
{
    return m_list->count();
}

void CPageMenu::SelectTemplateItem(int index)
{
    const bool was = m_initialised;
    m_initialised = false; // selecting from code is not the user's choice
    m_list->SetCurSel(index);
    m_initialised = was;
}

void CPageMenu::FillTemplateList()
{
    ScanMenuTemplates(this, &m_site.Project(), theDVDMenu, MenuTemplateFolders());
    LogPrintf("DVD Menu Template Count: %d", m_list->count());
}

void CPageMenu::bindProjectTemplate(const QString& given)
{
    CDVDProject* project = &m_site.Project();
    // The project's template where the catalogue found it (a template of
    // another folder than the program's own is opened from there).
    const QString path = given.isEmpty() ? FindMenuTemplateFile(project->GetMenuTemplateName()) : given;
    theDVDMenu.SetTemplateXMLFile(path);
    theDVDMenu.SetProject(project);
    theDVDMenu.SetStatus(0);
}

void CPageMenu::OpenProjectMenuTemplate(const QString& given)
{
    bindProjectTemplate(given);
    CMenuDataBusy busy(m_site);
    theDVDMenu.ParseMenu(0);
}

void CPageMenu::ResetCustomMenuFonts()
{
    CDVDProject* project = &m_site.Project();
    _DiscMenuFont title = *project->GetTitleFont();
    title.bCustom = 0;
    project->SetTitleFont(title);
    for (int i = 0; i < project->GetAlbumCount(); ++i) {
        CDVDAlbumBase* album = project->GetAlbum(i);
        _DiscMenuFont f = *album->GetAlbumMenuFont();
        f.bCustom = 0;
        album->SetAlbumMenuFont(f);
    }
}

void CPageMenu::OnTemplateSelChange()
{
    const int i = m_list->GetCurSel();
    if (i < 0)
        return;
    ResetCustomMenuFonts();
    const auto* entry = reinterpret_cast<const MenuTemplateEntry*>(m_list->GetItemData(i));
    if (!entry || entry->xmlPath.compare(theDVDMenu.GetXMLFile(), Qt::CaseInsensitive) == 0) {
        // Template positions and fonts apply again.
        m_canvas->ClearSelection();
        CMenuDataBusy busy(m_site);
        theDVDMenu.ParseMenu(0);
        m_canvas->update();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_canvas->ClearSelection();
    OnPreviewNavigate(8);
    theDVDMenu.SetBasePath(folderOf(entry->xmlPath));
    {
        CMenuDataBusy busy(m_site);
        theDVDMenu.ChangeTemplate(entry->xmlPath);
    }
    m_musicPage->Reload();
    m_preview->m_nSelectedButton = 0;
    m_site.Project().SetMenuTemplateName(fileNameOf(entry->xmlPath));
    // The estimate counts the menu's pages, which the template decides.
    m_site.EditsCommitted();
    showIdleButtons();
    update();
    m_canvas->update();
    QApplication::restoreOverrideCursor();
}

LRESULT CPageMenu::OnProjectChanged()
{
    PrepareDiscMenu();
    OnPreviewNavigate(8);
    CDVDProject* project = &m_site.Project();
    const QString wanted = project->GetMenuTemplateName();
    int defaultIndex = -1, found = -1;
    QString last;
    for (int i = 0; i < m_list->count(); ++i) {
        const auto* e = reinterpret_cast<const MenuTemplateEntry*>(m_list->GetItemData(i));
        last = e ? fileNameOf(e->xmlPath) : QString();
        if (defaultIndex < 0 && last.compare(QLatin1String(kDefaultMenuTemplate), Qt::CaseInsensitive) == 0)
            defaultIndex = i;
        if (last.compare(wanted, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        LogError("Can not found DVD Menu Template: %s", qUtf8Printable(wanted));
        if (defaultIndex >= 0) {
            found = defaultIndex;
            const auto* e = reinterpret_cast<const MenuTemplateEntry*>(m_list->GetItemData(found));
            project->SetMenuTemplateName(fileNameOf(e->xmlPath));
        } else {
            LogError("Can not found default DVD Menu Template: %s, Last Template: %s", kDefaultMenuTemplate,
                     qUtf8Printable(last));
        }
    }
    if (found >= 0) {
        SelectTemplateItem(found);
        const auto* e = reinterpret_cast<const MenuTemplateEntry*>(m_list->GetItemData(found));
        theDVDMenu.SetBasePath(folderOf(e->xmlPath));
        OpenProjectMenuTemplate(e->xmlPath);
    }
    theDVDMenu.ProjectDataChanged();
    // The size estimate counts the menu's pages and length, which the main
    // window read before this message came.
    m_site.EditsCommitted();
    // Before the view was first shown only the disc menu follows the
    // project: the pages read it when they are made.
    if (!m_initialised)
        return 0;
    for (QWidget* page : std::initializer_list<QWidget*>{m_musicPage, m_imagePage, m_textPage, m_previewPage,
                                                         m_navigator})
        PostMessage(page, WM_PROJECT_CHANGED, 0, 0);
    m_canvas->update();
    return 0;
}

// --- pages --------------------------------------------------------------------------------

QWidget* CPageMenu::OptionPage(int tab) const
{
    QWidget* pages[5] = {m_musicPage, m_imagePage, m_textPage, m_navigator, m_previewPage};
    return tab >= 0 && tab < 5 ? pages[tab] : nullptr;
}

void CPageMenu::buildTabs()
{
    const TabControlStyle style = GetSkinTabStyle();
    m_tabs->SetSkin(&style);
    m_tabs->RemoveAllTabs();
    m_tabs->AddTabById(57523, 57431);
    m_tabs->AddTabById(57524, 57432);
    m_tabs->AddTabById(57525, 57433);
    m_tabs->AddTabById(57526, 57518);
    m_tabs->AddTabById(57527, 57434);
    m_tabs->SetNotifyMessage(WM_MENU_PAGE_COMMAND);
    m_tabs->UpdateTabs(57435);
}

LRESULT CPageMenu::OnMenuPageCommand(int tab)
{
    // A page asked for before the view was shown (its set-up makes the pages).
    if (!m_preview)
        OnInitDialog();
    m_preview->StopPlayback();
    if (tab < 0 || tab > 4)
        return 0;
    m_tabs->SetCurSel(tab);
    QWidget* pages[5] = {m_musicPage, m_imagePage, m_textPage, m_navigator, m_previewPage};
    for (int i = 0; i < 5; ++i)
        pages[i]->setVisible(i == tab);
    if (tab == 4) {
        m_videoPage->hide();
        m_canvas->hide();
        m_preview->ShowCurrentPage();
        m_preview->show();
        showIdleButtons();
    } else {
        m_preview->hide();
        m_videoPage->hide();
        m_canvas->show();
    }
    return 0;
}

void CPageMenu::mapMessages()
{
    MapMessage(WM_MENU_PAGE_COMMAND, [this](WPARAM w, LPARAM, const QVariant&) { return OnMenuPageCommand(int(w)); });
    MapMessage(WM_PREVIEW_NAVIGATE, [this](WPARAM w, LPARAM, const QVariant&) { return OnPreviewNavigate(int(w)); });
    MapMessage(WM_PREVIEW_PROGRESS, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        m_previewPage->ShowPlayPosition(unsigned(w));
        return 0;
    });
    MapMessage(WM_PREVIEW_PLAY_STATE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (int(w) == -1)
            showMenuPlayingButtons();
        else
            showPlayingButtons();
        return 0;
    });
    MapMessage(WM_PREVIEW_STOPPED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        showMenuPlayingButtons();
        return 0;
    });
    MapMessage(WM_MENU_OPTIONS_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        PostMessage(m_canvas, WM_PAGE_VISIBLE, 1, 0);
        return 0;
    });
    MapMessage(WM_MENU_TEXT_SELECTED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        m_tabs->SetCurSel(2);
        m_textPage->show();
        for (QWidget* w : std::initializer_list<QWidget*>{m_musicPage, m_imagePage, m_navigator, m_previewPage})
            w->hide();
        return 0;
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) { return OnProjectChanged(); });
    // A save stops the menu preview first.
    m_site.Document().AddEditCommitter(this, [this](CommitMode) { OnPreviewNavigate(8); });
    MapMessage(WM_DISPLAY_OPTIONS_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        if (!m_initialised)
            return 1; // the first show lays the page out
        {
            CMenuDataBusy busy(m_site);
            theDVDMenu.ParseMenu(0);
        }
        LayoutControls();
        update();
        return 1;
    });
    MapMessage(WM_VIDEO_PREVIEW_ENDED, [this](WPARAM, LPARAM, const QVariant&) {
        return OnPreviewNavigate(6000);
    });
    MapMessage(WM_PREVIEW_PLAY_MOVIE_ALBUM, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        CDVDProject* project = &m_site.Project();
        const int index = int(w);
        if (index < 0 || index >= project->GetAlbumCount() || !project->GetAlbum(index)->IsMovieAlbum())
            return 1;
        m_canvas->hide();
        m_preview->hide();
        m_videoPage->show();
        m_videoPage->Play(project->GetAlbum(index));
        return 1;
    });
    MapMessage(WM_MORE_TEMPLATES_CLICK, [](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        qfu::OpenWithDesktop(QString::fromLatin1(kMoreTemplatesUrl));
        return 0;
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        // The template list is filled at start-up, before the view shows.
        nameTemplateItems();
        if (!m_initialised) {
            // The first show translates the view. The template was read at
            // start-up, before the language the user set (or the system's,
            // followed at start) was applied: its own title is read again, in
            // that language, for the menu the first show lays out and for a
            // disc made without the view ever shown.
            const QString xml = theDVDMenu.GetXMLFile();
            if (!xml.isEmpty())
                theDVDMenu.SetTemplateXMLFile(xml);
            return 1;
        }
        TranslateDialog(this, IDD_MENU_VIEW);
        reloadTemplateTitle();
        const int tab = m_tabs->GetCurSel();
        buildTabs();
        m_tabs->SetCurSel(tab);
        update();
        return 1;
    });
}

// The template's own title is read in the user's language: after a switch
// the template is read again, on the page the user is at.
void CPageMenu::reloadTemplateTitle()
{
    const QString xml = theDVDMenu.GetXMLFile();
    if (xml.isEmpty())
        return;
    const int page = theDVDMenu.GetCurrentPage();
    m_canvas->ClearSelection();
    CMenuDataBusy busy(m_site);
    if (theDVDMenu.SetTemplateXMLFile(xml))
        theDVDMenu.ParseMenu(page);
    m_canvas->update();
}

void CPageMenu::showEvent(QShowEvent* event)
{
    CViewPage::showEvent(event);
    if (!event->spontaneous())
        SendMessageToDescendants(this, WM_PAGE_VISIBLE, 1, LPARAM(quintptr(this)));
}

void CPageMenu::hideEvent(QHideEvent* event)
{
    CViewPage::hideEvent(event);
    if (!event->spontaneous())
        SendMessageToDescendants(this, WM_PAGE_VISIBLE, 0, LPARAM(quintptr(this)));
}
