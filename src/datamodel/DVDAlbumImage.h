#pragma once
// A photo album: slides in show order, the album's default durations, the
// background colour and switches, album-wide objects, background music clips,
// the current slide (the timeline's and editor's) and the thumbnail slide.
//
// Ownership: the album owns its slides and music clips. RemoveDVDImage hands a
// slide back to the caller (who deletes it or adds it to another album);
// AddDVDImage takes ownership. The current and thumbnail slides always point
// at a slide of this album or are null.
//
// Timing (seconds). Slide k lasts One(k) + Two(k): its incoming transition,
// then the photo held. With the title first and the credits last:
//   Get_nSlideshowLen(i)     = sum over k = 0..i of (One(k) + Two(k));  i = -1: all slides
//   Get_nSlideshowTimePos(i) = Get_nSlideshowLen(i - 1)  (0 for the first slide)
//   album length             = title + Get_nSlideshowLen(-1) + credits
// One(k) and Two(k) are the slide's own values, or the album's defaults
// (Get_nOneDuration(-1), Get_nTwoDuration(-1)) where the slide has none (-1).

#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDImage.h"

#include <QList>

class QPainter;

class CDVDAlbumImage : public CDVDAlbumBase, public CDVDImageSpriteHolder {
public:
    // An empty album for project with the library's defaults: transition 2 s,
    // photo 5 s, loop type 1, black background, automatic pan and zoom on,
    // music fade on, no title or credits.
    explicit CDVDAlbumImage(CDVDProject* project);
    // A deep copy of other for project: settings, slides, objects and music.
    CDVDAlbumImage(const CDVDAlbumImage& other, CDVDProject* project);
    ~CDVDAlbumImage() override;

    BOOL IsImageAlbum() const override { return TRUE; }

    // --- slides -----------------------------------------------------
    int GetDVDImageCount() const { return int(m_slides.size()); }
    CDVDImage* GetDVDImage(int index) const { return m_slides.GetAt(index); }
    const CDVDImageArray& GetDVDImageArray() const { return m_slides; }
    // Position of slide in the album, -1 when it is not one of its slides.
    int IndexOf(const CDVDImage* slide) const { return m_slides.IndexOf(slide); }
    // Appends slide (or inserts it at pos when 0 <= pos <= count) and takes
    // ownership; the slide becomes this album's. A slide without transition
    // name gets a random one (PickRandomTransitionName from the subset).
    // FALSE for null or a slide that is already in this album.
    BOOL AddDVDImage(CDVDImage* slide, int pos = -1);
    // Appends every slide of the list (the list form). FALSE when none was added.
    BOOL AddDVDImage(const CDVDImageArray& slides);
    // Takes slide out of the album and hands it to the caller (not deleted).
    // When it was the current slide, the slide now at its position (or the
    // one before, or none) becomes current; when it was the thumbnail, the
    // first slide (or none) becomes the thumbnail. FALSE when not held.
    BOOL RemoveDVDImage(CDVDImage* slide);
    // The list form; returns the number removed.
    int RemoveDVDImage(const CDVDImageArray& slides);
    // Takes the slide out and deletes it. FALSE when not held.
    BOOL DeleteDVDImage(CDVDImage* slide);
    // Moves slides (those of this album, keeping the list's order) just
    // before target; to the end when target is null. When target is one of
    // the moved slides they go before the first later slide that is not moved.
    // FALSE when no slide of the list is in this album.
    BOOL MoveDVDImagePos(CDVDImage* target, const CDVDImageArray& slides);
    // Appends copies of slides (from any album) to this album; the copies are
    // appended to newSlides when given. Returns the number of copies.
    int DuplicateDVDImage(const CDVDImageArray& slides, CDVDImageArray* newSlides = nullptr);
    // Inserts copies of slides just before target (at the end when null).
    // Returns the number of copies; copies lists them in order.
    int DuplicateDVDImageToPos(const CDVDImageArray& slides, CDVDImage* target,
                               CDVDImageArray* copies);
    // Inserts one copy of slide just after `after` (at the end when null or
    // not in the album) and appends it to newSlides. Returns the copy.
    CDVDImage* DuplicateDVDImageToPos(const CDVDImage& slide, CDVDImage* after,
                                      CDVDImageArray* newSlides);
    // Random order of all slides.
    void ReArrangeImageOrder();
    // The order of the given list (the photo list as shown); slides not in the
    // list keep their relative order after the listed ones.
    void ReArrangeImageOrder(const CDVDImageArray& order);

    // The slide the timeline and editor work on (null: none). FALSE when slide
    // is not one of the album's.
    CDVDImage* Get_pCurrentImage() const { return m_current; }
    BOOL Set_pCurrentImage(CDVDImage* slide);
    // The slide drawn as the album's picture (null: none).
    CDVDImage* Get_pAlbumImage() const { return m_thumb; }
    BOOL Set_pAlbumImage(CDVDImage* slide);
    // Draws the thumbnail slide fitted into rect; FALSE without one.
    BOOL DrawAlbumThumbnail(QPainter& dc, const QRect& rect);

    // --- durations --------------------------------------------------
    // index -1: the album's default; a slide index: that slide's effective
    // duration (an index out of range gives the default).
    int Get_nOneDuration(int index) const;
    int Get_nTwoDuration(int index) const;
    // index -1 sets the album's default, which every slide without a value of
    // its own follows; a slide index sets that slide's own value (-1 makes
    // it follow the default again). Negative seconds count as 0.
    void Set_nOneDuration(int index, int seconds);
    void Set_nTwoDuration(int index, int seconds);
    int Get_nSlideshowLen(int index) const;
    int Get_nSlideshowTimePos(int index) const;
    int Get_nTitleDuration() const { return GetAlbumEffect().GetTitleDuration(); }
    int Get_nCreditDuration() const { return GetAlbumEffect().GetCreditDuration(); }
    // 0: the music loops over the show; 1: it plays once.
    DWORD Get_dwTransDurationType() const { return m_transDurationType; }
    void Set_dwTransDurationType(DWORD type);

    // Saved durations for undo: Copy saves the defaults and every slide's own
    // values; Undo restores them and forgets the copy; Reset makes every slide
    // follow the defaults; Clear forgets the copy. Match sets the default
    // transition to transitionSeconds and spreads the music's length over the
    // slides' photo durations (whole seconds; the remainder goes one second
    // each to the first slides) so that the album lasts as long as its music.
    void CopyDVDImageDuration();
    BOOL UndoDVDImageDuration();
    void ResetDVDImageDuration();
    BOOL MatchSlideshowToAudioDuration(int transitionSeconds);
    void ClearDurationData();
    BOOL HasDurationData() const { return m_saved.has_value(); }

    // --- look and switches --------------------------------------------
    COLORREF Get_clrBackground() const { return m_clrBackground; }
    void Set_clrBackground(COLORREF colour);
    // Automatic pan and zoom: slides with pan-and-zoom -1 get a random preset.
    BOOL Get_bAutoPanZoom() const { return m_autoPanZoom; }
    void Set_bAutoPanZoom(BOOL on);
    BOOL Get_bMusicFadeInOut() const { return m_musicFade; }
    void Set_bMusicFadeInOut(BOOL on);
    // The timeline's selection of the title / credits item (previews start there).
    BOOL Get_bTitleSelected() const { return m_titleSelected; }
    void Set_bTitleSelected(BOOL on) { m_titleSelected = on; }
    BOOL Get_bCreditSelected() const { return m_creditSelected; }
    void Set_bCreditSelected(BOOL on) { m_creditSelected = on; }

    // --- per slide by index (the renderer's view) -------------------------
    // Pan-and-zoom code of slide index (-1 for an index out of range).
    int Get_nPanZoom(int index) const;
    // Custom positions of slide index, or null.
    const _tagPhotoPanZoomSaveParam* GetpPhotoPanZoomSaveParam(int index) const;
    // Transition name of slide index (empty out of range).
    QString Get_strTransName(int index) const;
    // Every slide gets a random transition from every entry but the first /
    // from the subset / the "no transition" entry.
    void RandomizeTransEffect();
    void RandomizeTransEffectFromSubset();
    void NoTransEffect();

    // --- album-wide objects: CDVDImageSpriteHolder ----------------------

    // --- background music ---------------------------------------------
    // Clips in play order. Pointers stay valid until the clip is removed.
    int GetBackgroundMusicCount() const { return int(m_music.size()); }
    _AUDIO_SOURCE* GetBackgroundMusic(int index) const;
    int IndexOfBackgroundMusic(const _AUDIO_SOURCE* source) const;
    // Appends the file as a clip: its whole length (read from the file),
    // starting where the last clip ends. FALSE (nothing added) when the file
    // fails the music size rule or has no decodable sound.
    BOOL AddBackgroundMusic(const QString& path);
    // Appends a ready clip (as the project file stores it). TRUE.
    BOOL AddBackgroundMusic(const _AUDIO_SOURCE& source);
    // Removes and frees the clip; every later clip starts earlier by its
    // trimmed length (callers do not shift them themselves). FALSE when not held.
    BOOL RemoveBackgroundMusic(_AUDIO_SOURCE* source);
    // Sets the clip's trim range (clamped into the file); every later clip
    // moves by the change of its trimmed length. FALSE when not held.
    BOOL TrimBackgroundMusic(_AUDIO_SOURCE* source, int startMs, int endMs);
    // After a clip was edited in place (the trim dialog): moves every later
    // clip by deltaMs (kept at 0 or later). FALSE when not held.
    BOOL ShiftBackgroundMusicAfter(const _AUDIO_SOURCE* source, int deltaMs);
    // Exchanges the clip with the one before / after it; the pair keeps
    // playing back to back from the earlier one's start. FALSE at the ends.
    BOOL MoveBackgroundMusicUp(_AUDIO_SOURCE* source);
    BOOL MoveBackgroundMusicDown(_AUDIO_SOURCE* source);
    // Replaces the whole list (the timeline's music row order).
    void SetBackgroundMusicList(const QList<_AUDIO_SOURCE>& clips);
    // Seconds until the last clip ends (the end of the latest-ending clip).
    int GetMusicTimeLen() const;
    // Seconds of sound an encode must produce: the album length (title,
    // slides, credits).
    int GetEncodeMusicLength() const;
    // The slide on screen when the clip starts (null during title or credits).
    CDVDImage* GetDVDImageForAudio(const _AUDIO_SOURCE* source) const;

    CStringArray GetReferencedFiles() const override;

private:
    friend class ProjectFileReader;
    friend class ProjectFileWriter;
    friend class CDVDImage;
    void slideChanged() { MarkChanged(); }
    void takeOwnership(CDVDImage* slide);
    // Sets the album default (index -1) or a slide's own duration of one kind.
    void setDuration(int index, int seconds, int CDVDAlbumImage::*albumDefault,
                     void (CDVDImage::*putOwn)(int));
    void forgetSlide(CDVDImage* slide, int formerIndex);

    struct SavedDurations {
        int one = 2;
        int two = 5;
        QList<QPair<CDVDImage*, QPair<int, int>>> slides;
    };

    CDVDImageArray m_slides;          // owned
    CDVDImage* m_current = nullptr;
    CDVDImage* m_thumb = nullptr;
    int m_one = 2;
    int m_two = 5;
    DWORD m_transDurationType = 1;
    COLORREF m_clrBackground = 0;
    BOOL m_autoPanZoom = TRUE;
    BOOL m_musicFade = TRUE;
    BOOL m_titleSelected = FALSE;
    BOOL m_creditSelected = FALSE;
    QList<_AUDIO_SOURCE*> m_music;    // owned
    std::optional<SavedDurations> m_saved;
};
