#pragma once
// The album theme page (dialog 296), third page of the photo-album sheet: the
// album themes of the installation as pictures (each theme drawn over a
// sample photo), the chosen theme set on the selected album, a live preview
// that plays the theme over the album's own photo, and two effect pages for
// the album's opening titles and closing credits whose Preview buttons play
// the effect here, returning to the theme when it has run its length.
//
// Everything the preview draws comes from the effect renderer the encoders
// use (effects::EffectPlayer), so it looks as it will on the disc.

#include "album/pages/AlbumPage.h"
#include "album/theme/TitleEffectPage.h"
#include "controls/video/VideoFrameStatic.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <memory>

class IAlbumEditorCore;
class IAlbumList;
class IPageSlots;
class CDVDAlbumBase;
class CDVDAlbumImage;
struct _ALBUM_THEME;
namespace effects {
class EffectPlayer;
}

class CAlbumThemeDlg : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 296;
    static constexpr int kListId = 1021, kCurrentLabelId = 1367, kPreviewId = 1368, kElapsedId = 1626;
    static constexpr int kTitlePlaceId = 1374, kCreditPlaceId = 1376;
    static constexpr UINT WM_THEME_TITLE_PREVIEW = 0x13a5;
    static constexpr UINT WM_THEME_CREDIT_PREVIEW = 0x13a7;
    static constexpr UINT WM_THEME_RECAPTION = 0x1f77;
    static constexpr int kTimerMs = 50;

    // The theme page of site's photo albums.
    // The editor's roles the page uses: the editor (its window, project and
    // document), the album list and the slot of the options page.
    CAlbumThemeDlg(IAlbumEditorCore& editor, IAlbumList& albums, IPageSlots& pageSlots, QWidget* parent = nullptr);
    ~CAlbumThemeDlg() override;

    BOOL OnInitDialog() override;

    // The album the page shows and its position in the list (-1, null: none).
    void SetAlbum(int index, CDVDAlbumBase* album);
    int GetAlbumIndex() const { return m_index; }
    CDVDAlbumBase* GetAlbum() const { return m_album; }

    // Makes the list entry at row the album's theme (row 0: no theme).
    void ChooseTheme(int row);
    // What the preview plays: 0 nothing, 1 the theme, 2 a title, 3 credits.
    int PreviewKind() const { return m_playing; }
    // The preview's box in a control of size: the largest 4:3 box, centred.
    static QRect ThemePreviewBox(QSize control);

    QListWidget* GetThemeList() const { return m_list; }
    CTitleEffectPage* GetTitlePage() const { return m_titlePage; }
    CTitleEffectPage* GetCreditPage() const { return m_creditPage; }
    CVideoFrameStatic* GetPreview() const { return m_preview; }
    QLabel* GetCurrentLabel() const { return m_current; }
    const QVector<std::shared_ptr<_ALBUM_THEME>>& Themes() const { return m_themes; }
    // Advances the preview by one tick (the timer calls it; tests too).
    void Tick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    IAlbumEditorCore& m_editor;
    IAlbumList& m_albums;
    IPageSlots& m_slots;
    void LoadThemes();
    void ShowTiles();
    void CreateEffectPages();
    void Refresh(bool show);
    void LoadAlbumEffects();
    void ShowCurrentTheme();
    void PlayTheme();
    void PlayEffect(bool title);
    void StopPreview();
    void LayoutPage();
    QImage SamplePicture(QSize box) const;
    QImage ThemeTile(const _ALBUM_THEME& theme, const QImage& sample) const;
    CDVDAlbumImage* PhotoAlbum() const;

    int m_index = -1;
    CDVDAlbumBase* m_album = nullptr;
    QVector<std::shared_ptr<_ALBUM_THEME>> m_themes; // row i > 0 is m_themes[i - 1]
    QPointer<QListWidget> m_list;
    QPointer<QLabel> m_current, m_elapsed, m_previewLabel;
    QPointer<CVideoFrameStatic> m_preview;
    QPointer<CTitleEffectPage> m_titlePage, m_creditPage;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::unique_ptr<effects::EffectPlayer> m_player;
    QImage m_sample;      // the photo the theme is drawn over
    QImage m_tileSample;  // the photo the tiles show
    int m_playing = 0;
    int m_lastSecond = -1;
    bool m_initialised = false;
    bool m_shown = false;
    bool m_filling = false;
};
