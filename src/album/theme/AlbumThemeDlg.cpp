#include "album/theme/AlbumThemeDlg.h"

#include "album/media/AlbumEditorRoles.h"
#include "album/theme/TitleEffectPage.h"
#include "app/core/ViewSite.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/skin/Skin.h"
#include "controls/video/VideoFrameStatic.h"
#include "datamodel/AlbumEffect.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "mediaplatform/effects/AlbumEffectPlayers.h"
#include "mediaplatform/effects/EffectDocument.h"
#include "platform/log/Log.h"
#include "platform/media/CxImage.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "render/slideshow/SlideEncoder.h"

#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

namespace {

constexpr UINT IDS_CURRENT_THEME = 57513;
constexpr UINT IDS_TITLES_CAPTION = 57514;
constexpr UINT IDS_CREDITS_CAPTION = 57516;
constexpr UINT kNoThemeId = 57560;  // "No Theme"
constexpr UINT kSecondsId = 57561;  // "%d seconds"
constexpr UINT IDS_ONE_SECOND = 57645; // "%d second"
constexpr int kPreviewFps = 20;
const QSize kTile(180, 140);
const QSize kTilePicture(160, 120);

QString langOr(UINT id, const char* fallback)
{
    const QString s = LoadLangString(id);
    return s.isEmpty() ? QString::fromUtf8(fallback) : s;
}

} // namespace

CAlbumThemeDlg::CAlbumThemeDlg(IAlbumEditorCore& editor, IAlbumList& albums, IPageSlots& pageSlots, QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("CAlbumThemeDlg"), parent)
    , m_editor(editor)
    , m_albums(albums)
    , m_slots(pageSlots)
{
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CAlbumThemeDlg::Tick);
    MapMessage(WM_THEME_TITLE_PREVIEW, [this](WPARAM, LPARAM, const QVariant&) {
        PlayEffect(true);
        return LRESULT(0);
    });
    MapMessage(WM_THEME_CREDIT_PREVIEW, [this](WPARAM, LPARAM, const QVariant&) {
        PlayEffect(false);
        return LRESULT(0);
    });
    m_editor.View().Document().AddEditCommitter(this, [this](CommitMode) {
        if (m_titlePage)
            m_titlePage->Commit();
        if (m_creditPage)
            m_creditPage->Commit();
    });
    MapMessage(WM_PAGE_VISIBLE, [this](WPARAM w, LPARAM, const QVariant&) {
        Refresh(w && m_shown);
        return LRESULT(0);
    });
    MapMessage(WM_APP_ACTIVATED, [this](WPARAM w, LPARAM, const QVariant&) {
        PostMessage(this, WM_PAGE_VISIBLE, w);
        return LRESULT(0);
    });
    // A new TV aspect or photo scale changes how the slide looks.
    MapMessage(WM_DISPLAY_OPTIONS_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        if (m_shown)
            Refresh(true);
        return LRESULT(1);
    });
    MapMessage(WM_BEFORE_PROJECT_OPEN, [this](WPARAM, LPARAM, const QVariant&) {
        // The album's records go with the project: let go of them first.
        SetAlbum(-1, nullptr);
        return LRESULT(0);
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        CAlbumPage::OnInitDialog();
        PostMessage(this, WM_THEME_RECAPTION);
        return LRESULT(1);
    });
    MapMessage(WM_THEME_RECAPTION, [this](WPARAM, LPARAM, const QVariant&) {
        if (m_titlePage)
            m_titlePage->SetCaption(IDS_TITLES_CAPTION);
        if (m_creditPage)
            m_creditPage->SetCaption(IDS_CREDITS_CAPTION);
        if (m_list && m_list->count() > 0)
            m_list->item(0)->setText(langOr(kNoThemeId, "No Theme"));
        // The themes' names in the new language too (row i > 0 is theme i - 1).
        for (int row = 1; m_list && row < m_list->count() && row - 1 < m_themes.size(); ++row)
            m_list->item(row)->setText(LookupDictionary(m_themes[row - 1]->strName));
        ShowCurrentTheme();
        return LRESULT(1);
    });
}

CAlbumThemeDlg::~CAlbumThemeDlg()
{
    m_timer.stop();
}

BOOL CAlbumThemeDlg::OnInitDialog()
{
    LogPrintf("AlbumThemeDlg begin to initalize ...");
    m_previewLabel = new QLabel(QStringLiteral("Preview"), this);
    qfu::setControlId(m_previewLabel, 1119);
    m_preview = new CVideoFrameStatic(this);
    qfu::setControlId(m_preview, kPreviewId);
    m_preview->SetNoHint(TRUE);
    m_elapsed = new QLabel(QStringLiteral("0:00:00"), this);
    qfu::setControlId(m_elapsed, kElapsedId);
    m_elapsed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_current = new QLabel(this);
    qfu::setControlId(m_current, kCurrentLabelId);
    m_list = new QListWidget(this);
    qfu::setControlId(m_list, kListId);
    // One column of theme pictures, each with its name below.
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->setMovement(QListView::Static);
    m_list->setIconSize(kTilePicture);
    m_list->setGridSize(QSize(kTile.width(), kTile.height() + 8));
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral(
        "QListWidget::item { padding: 4px; } QListWidget::item:selected { background: rgb(175,175,223); "
        "color: black; }"));
    LogPrintf("AlbumThemeDlg begin to initalize (1)...");
    LoadThemes();
    LogPrintf("AlbumThemeDlg begin to initalize (2)...");
    CreateEffectPages();
    LogPrintf("AlbumThemeDlg begin to initalize (3)...");
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            ChooseTheme(row);
    });
    CAlbumPage::OnInitDialog();
    m_initialised = true;
    ShowCurrentTheme();
    LayoutPage();
    LogPrintf("AlbumThemeDlg finish to initalize ...");
    return TRUE;
}

void CAlbumThemeDlg::LoadThemes()
{
    const QString folder = qfu::joinPath(qfu::contentDir(), QStringLiteral("theme"));
    CDVDProject* project = m_album ? m_album->GetProject() : &m_editor.Project();
    if (project)
        project->ResetThemeList();
    m_themes.clear();
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        auto theme = std::make_shared<_ALBUM_THEME>();
        if (!CAlbumEffect::ParseAlbumTheme(QDir(folder).filePath(name), theme.get(), qfu::contentDir()))
            LogPrintf("Theme %s: the file does not parse", qUtf8Printable(name));
        m_themes.append(theme);
    }
    std::stable_sort(m_themes.begin(), m_themes.end(),
                     [](const auto& a, const auto& b) { return a->strName < b->strName; });
    m_filling = true;
    m_list->clear();
    m_list->addItem(new QListWidgetItem(langOr(kNoThemeId, "No Theme")));
    for (const auto& t : m_themes) {
        if (project)
            project->AddThemeToList(t.get());
        m_list->addItem(new QListWidgetItem(LookupDictionary(t->strName)));
    }
    m_filling = false;
    m_tileSample = QImage();
    ShowTiles();
}

void CAlbumThemeDlg::ShowTiles()
{
    // The tiles are drawn again only when their photo looks different: another
    // slide, a turn, an adjustment, the other picture shape.
    const QImage sample = SamplePicture(kTilePicture);
    if (!m_tileSample.isNull() && sample == m_tileSample)
        return;
    m_tileSample = sample;
    const _ALBUM_THEME none;
    for (int row = 0; row < m_list->count() && row <= m_themes.size(); ++row)
        m_list->item(row)->setIcon(
            QIcon(QPixmap::fromImage(ThemeTile(row == 0 ? none : *m_themes[row - 1], sample))));
}

QImage CAlbumThemeDlg::SamplePicture(QSize box) const
{
    // The show's picture shape inside the box; the preview and the tiles
    // show what is left over as bars.
    CDVDAlbumImage* album = PhotoAlbum();
    const QSize size = album ? ShowFrameSize(*album, box) : box;
    if (album) {
        CDVDImage* slide = album->Get_pCurrentImage();
        if (!slide && album->GetDVDImageCount() > 0)
            slide = album->GetDVDImage(0);
        // The slide as the show loads it: turned, fitted or filled, adjusted,
        // with its objects.
        CxImage image;
        if (slide && slide->LoadToCxImage(image, &size, album->Get_clrBackground(), 1) && image.IsValid())
            return image.GetImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage picture(qfu::joinPath(qfu::contentDir(), QStringLiteral("images/empty_album.jpg")));
    if (picture.isNull()) {
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(QColor(90, 110, 140));
    }
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .copy(QRect(QPoint(0, 0), size));
}

QImage CAlbumThemeDlg::ThemeTile(const _ALBUM_THEME& theme, const QImage& sample) const
{
    QImage tile = sample.copy();
    if (!theme.strMoviePath.isEmpty()) {
        QString error;
        if (auto doc = effects::EffectDocument::load(theme.strMoviePath, {}, &error)) {
            effects::EffectPlayer player(doc, tile.size(), kPreviewFps);
            player.overlay(player.frameCount() / 3, tile);
        }
    } else if (!theme.preview.isNull()) {
        tile = theme.preview.scaled(kTilePicture, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return tile;
}

void CAlbumThemeDlg::CreateEffectPages()
{
    const QString content = qfu::contentDir();
    m_titlePage = new CTitleEffectPage(m_albums, m_slots, this);
    m_titlePage->SetSource(qfu::joinPath(content, QStringLiteral("title/titles.xml")), TRUE);
    m_titlePage->OnInitDialog();
    qfu::setControlId(m_titlePage, kTitlePlaceId);
    m_titlePage->SetNotifyMessage(WM_THEME_TITLE_PREVIEW);
    m_titlePage->SetCaption(IDS_TITLES_CAPTION);
    m_creditPage = new CTitleEffectPage(m_albums, m_slots, this);
    m_creditPage->SetSource(qfu::joinPath(content, QStringLiteral("credit/credits.xml")), FALSE);
    m_creditPage->OnInitDialog();
    qfu::setControlId(m_creditPage, kCreditPlaceId);
    m_creditPage->SetNotifyMessage(WM_THEME_CREDIT_PREVIEW);
    m_creditPage->SetCaption(IDS_CREDITS_CAPTION);
    // A changed title or credit reaches the album list's texts and the timeline.
    for (CTitleEffectPage* page : {m_titlePage.data(), m_creditPage.data()})
        connect(page, &CTitleEffectPage::committed, this, [this] {
            m_albums.RedrawAlbumList();
            if (QWidget* editor = m_editor.EditorWindow())
                editor->update();
        });
}

CDVDAlbumImage* CAlbumThemeDlg::PhotoAlbum() const
{
    return dynamic_cast<CDVDAlbumImage*>(m_album);
}

void CAlbumThemeDlg::SetAlbum(int index, CDVDAlbumBase* album)
{
    const bool changed = album != m_album;
    m_index = index;
    m_album = album;
    if (!m_initialised)
        return;
    if (changed) {
        // The tiles show the album's own photo.
        const int row = m_list->currentRow();
        LoadThemes();
        m_filling = true;
        m_list->setCurrentRow(row);
        m_filling = false;
    }
    if (index < 0 || !album) {
        StopPreview();
        m_titlePage->SetRecord(nullptr);
        m_creditPage->SetRecord(nullptr);
        ShowCurrentTheme();
        return;
    }
    ShowCurrentTheme();
    LoadAlbumEffects();
}

void CAlbumThemeDlg::ShowCurrentTheme()
{
    if (!m_current)
        return;
    QString name = langOr(kNoThemeId, "No Theme");
    int row = 0;
    if (m_album && m_album->GetAlbumEffect().HasAlbumTheme()) {
        const _ALBUM_THEME* theme = m_album->GetAlbumEffect().GetTheme();
        name = LookupDictionary(theme->strName);
        for (int i = 0; i < m_themes.size(); ++i)
            if (m_themes[i]->strName.compare(theme->strName, Qt::CaseInsensitive) == 0)
                row = i + 1;
    }
    m_current->setText(langOr(IDS_CURRENT_THEME, "Current theme: %s").replace(QStringLiteral("%s"), name));
    LayoutPage(); // the label's width follows the name
    m_filling = true;
    m_list->setCurrentRow(m_album ? row : -1);
    m_filling = false;
}

void CAlbumThemeDlg::ChooseTheme(int row)
{
    if (!m_album || row < 0 || row > m_themes.size())
        return;
    m_album->SetAlbumTheme(row == 0 ? nullptr : m_themes[row - 1].get());
    ShowCurrentTheme();
    // The album list names the theme: its rows are drawn again (the list
    // does not repaint with the editor).
    m_albums.RedrawAlbumList();
    if (QWidget* editor = m_editor.EditorWindow())
        editor->update();
    if (QWidget* options = m_slots.OptionsPage())
        PostMessage(options, WM_TIMELINE_REBUILD);
    LoadAlbumEffects();
}

void CAlbumThemeDlg::LoadAlbumEffects()
{
    CDVDAlbumImage* album = PhotoAlbum();
    m_titlePage->SetRecord(album ? album->GetAlbumEffect().GetTitleRecord() : nullptr);
    m_creditPage->SetRecord(album ? album->GetAlbumEffect().GetCreditRecord() : nullptr);
    if (isVisible())
        PlayTheme();
}

void CAlbumThemeDlg::Refresh(bool show)
{
    if (!m_initialised)
        return;
    if (!show) {
        m_titlePage->Commit();
        m_creditPage->Commit();
        StopPreview();
        return;
    }
    // The album editor's selected album is the one shown.
    const int index = m_albums.GetAlbumListSel();
    CDVDAlbumBase* selected = m_editor.Project().GetAlbum(index);
    if (selected != m_album) {
        SetAlbum(selected ? index : -1, selected);
        return;
    }
    ShowTiles();
    ShowCurrentTheme();
    LoadAlbumEffects();
}

void CAlbumThemeDlg::showEvent(QShowEvent* event)
{
    CAlbumPage::showEvent(event);
    m_shown = true;
    Refresh(true);
}

void CAlbumThemeDlg::hideEvent(QHideEvent* event)
{
    CAlbumPage::hideEvent(event);
    m_shown = false;
    Refresh(false);
}

void CAlbumThemeDlg::StopPreview()
{
    m_timer.stop();
    m_player.reset();
    m_playing = 0;
    if (m_preview)
        m_preview->ClearFrame();
}

QRect CAlbumThemeDlg::ThemePreviewBox(QSize control)
{
    const int w = control.width(), h = control.height();
    if (w * 0.75 > h) {
        const double bw = h * 4.0 / 3.0;
        const int left = int((w - bw) / 2), right = int((w - bw) / 2 + bw);
        return QRect(left, 0, right - left, h);
    }
    const int bh = int(w * 0.75);
    return QRect(0, (h - bh) / 2, w, bh);
}

void CAlbumThemeDlg::PlayTheme()
{
    StopPreview();
    if (!m_album || !m_preview)
        return;
    m_sample = SamplePicture(ThemePreviewBox(m_preview->size()).size().expandedTo(QSize(64, 48)));
    if (m_album->GetAlbumEffect().HasAlbumTheme())
        m_player = effects::makeThemePlayer(m_album->GetAlbumEffect(), m_sample.size(), kPreviewFps);
    m_playing = 1;
    m_lastSecond = -1;
    m_clock.start();
    Tick();
    m_timer.start();
}

void CAlbumThemeDlg::PlayEffect(bool title)
{
    CDVDAlbumImage* album = PhotoAlbum();
    CTitleEffectPage* page = title ? m_titlePage : m_creditPage;
    if (!album || !page || !m_preview)
        return;
    StopPreview();
    // The page's record as it stands, switched on for the preview.
    CAlbumEffect effect = album->GetAlbumEffect();
    TITLE_EFFECT_RECORD* r = title ? effect.GetTitleRecord() : effect.GetCreditRecord();
    *r = page->OwnRecord();
    r->bEnabled = 1;
    r->nDuration = page->GetDuration();
    CDVDProject* project = album->GetProject();
    effect.SetDefaultText(album->Get_strAlbumName(), project ? project->GetMainProgramName() : QString(),
                          QString::fromLatin1(kProductWebAddress));
    const QSize size = ThemePreviewBox(m_preview->size()).size().expandedTo(QSize(64, 48));
    m_player = effects::makeSequencePlayer(effect, title ? effects::Sequence::Title : effects::Sequence::Credit, size,
                                           kPreviewFps);
    if (!m_player)
        return;
    m_playing = title ? 2 : 3;
    m_lastSecond = -1;
    m_clock.start();
    Tick();
    m_timer.start();
}

void CAlbumThemeDlg::Tick()
{
    if (!m_playing || !m_preview)
        return;
    const qint64 ms = m_clock.elapsed();
    const int k = int(ms * kPreviewFps / 1000);
    if (m_playing >= 2) {
        // A title or credit runs its length, then the theme plays again.
        if (!m_player || k >= m_player->frameCount()) {
            PlayTheme();
            return;
        }
        QImage frame;
        m_player->renderFrame(k, frame);
        m_preview->SetFrame(frame);
    } else {
        QImage frame = m_sample.copy();
        if (m_player)
            m_player->overlay(k, frame);
        m_preview->SetFrame(frame);
    }
    const int second = int(ms / 1000);
    if (second != m_lastSecond && m_elapsed) {
        m_lastSecond = second;
        m_elapsed->setText((second == 1 ? langOr(IDS_ONE_SECOND, "%d second") : langOr(kSecondsId, "%d seconds"))
                               .replace(QStringLiteral("%d"), QString::number(second)));
    }
}

void CAlbumThemeDlg::resizeEvent(QResizeEvent* event)
{
    CAlbumPage::resizeEvent(event);
    LayoutPage();
}

void CAlbumThemeDlg::LayoutPage()
{
    if (!m_initialised)
        return;
    const int cx = width(), cy = height();
    const int margin = 10;
    const int listWidth = kTile.width() + 26; // a tile and the scroll bar
    const int effectHeight = std::max(120, m_titlePage->sizeHint().height());
    const int left = margin;
    const int effectWidth = std::max(300, cx - listWidth - 3 * margin);
    const int labelH = 20;
    int previewH = cy - 2 * effectHeight - labelH - 4 * margin;
    previewH = std::max(previewH, 120);
    // The current theme's name can be wider than the list ("Aktuelles Thema:
    // Goldener Rahmen"): its label reaches left into the preview's caption
    // row, and the elapsed time moves left with it.
    const int listLeft = left + effectWidth + margin;
    const int currentWidth = std::max(listWidth, m_current->fontMetrics().horizontalAdvance(m_current->text()) + 4);
    const int currentLeft = std::max(left, listLeft + listWidth - currentWidth);
    const int elapsedRight = std::min(left + effectWidth, currentLeft - margin);
    m_previewLabel->setGeometry(left, margin, std::max(0, elapsedRight - 120 - left), labelH);
    m_elapsed->setGeometry(elapsedRight - 120, margin, 120, labelH);
    const QRect previewArea(left, margin + labelH, effectWidth, previewH);
    const QRect box = ThemePreviewBox(previewArea.size()).translated(previewArea.topLeft());
    m_preview->setGeometry(box);
    const int effectsTop = previewArea.bottom() + 1 + margin;
    m_titlePage->setGeometry(left, effectsTop, effectWidth, effectHeight);
    m_creditPage->setGeometry(left, effectsTop + effectHeight + margin / 2, effectWidth, effectHeight);
    m_current->setGeometry(currentLeft, margin, listLeft + listWidth - currentLeft, labelH);
    m_list->setGeometry(listLeft, margin + labelH, listWidth, cy - 2 * margin - labelH);
    update();
}

void CAlbumThemeDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const COLORREF c = GetSkinColor(2);
    p.fillRect(rect(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    if (m_preview) {
        // The preview's surround.
        const QRect r = m_preview->geometry();
        p.fillRect(QRect(m_preview->x(), r.y(), r.width(), r.height()).adjusted(-1, -1, 1, 1), QColor(221, 221, 221));
    }
}
