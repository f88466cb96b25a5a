#pragma once
// One slide of a photo album (CDVDImage) and a list of slides (CDVDImageArray).
//
// A slide shows a photo (image type 0), a plain colour (1) or a picture file
// used as a background (2), rotated by a multiple of any angle, with its own
// transition and photo durations (-1: the album's), the transition into it (by
// the transition's full name "name[library]"), a pan-and-zoom choice, photo
// adjustments, a caption, a sound annotation and its objects. Every change
// marks its album changed and to be encoded again, and bumps the slide's
// change counter (UpdateCookie / HasPendingChanges).
//
// Transition ids: the transition catalogue registers every entry's full name
// in catalogue order (AddTransID2Cache); a name's id is its catalogue position.
// The id cache, the random subset and the "no transition" name are process
// wide and safe to use from any thread.

#include "datamodel/DVDImageSprite.h"
#include "datamodel/DataModelTypes.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class CxImage;

// What a slide copy takes over as it is (everything but its album, objects,
// thumbnail and change mark). CDVDImage keeps it as a private base.
struct CDVDImageState {
    QString m_path;
    int m_imageType = 0; // CDVDImage::ImageType
    COLORREF m_clrBackground = 0;
    int m_rotate = 0;
    // File facts as last read.
    qint64 m_fileSize = 0;
    int m_width = 0;
    int m_height = 0;
    QDateTime m_date;
    QString m_typeName;
    // Own durations (-1: the album's), transition, pan and zoom.
    int m_one = -1;
    int m_two = -1;
    QString m_transName;
    int m_panZoom = -1;
    std::optional<_tagPhotoPanZoomSaveParam> m_panZoomParam;
    std::optional<_tagPhotoIntensityParam> m_intensity;
    BOOL m_autoExposure = FALSE;
    QString m_caption;
    std::optional<_AUDIO_SOURCE> m_annotation;
};

class CDVDImage : public CDVDImageSpriteHolder, private CDVDImageState {
public:
    // Image types.
    enum ImageType { TypePhoto = 0, TypeColor = 1, TypePictureFile = 2 };

    // An empty photo slide for album (null: a loose slide, e.g. an explorer
    // item), path empty, rotation 0, durations -1, pan and zoom -1.
    explicit CDVDImage(CDVDAlbumImage* album = nullptr);
    // A slide for album with path and rotation.
    CDVDImage(CDVDAlbumImage* album, const QString& path, int rotateAngle = 0);
    // A deep copy of other (objects, caption, adjustments...) made for album.
    CDVDImage(const CDVDImage& other, CDVDAlbumImage* album);
    ~CDVDImage();
    CDVDImage(const CDVDImage&) = delete;
    CDVDImage& operator=(const CDVDImage&) = delete;

    // The album that holds the slide (null while loose). Set by the album.
    CDVDAlbumImage* Get_pAlbum() const { return m_album; }
    void Set_pAlbum(CDVDAlbumImage* album);

    // --- picture --------------------------------------------------------
    QString Get_strPathName() const { return m_path; }
    // Sets the picture file; the file facts (size, dimensions, date) are
    // forgotten until read again (ReadFileInfo or the thumbnail loader).
    void Put_strPathName(const QString& path);
    void Set_strPathName(const QString& path) { Put_strPathName(path); }
    int Get_nImageType() const { return m_imageType; }
    void Set_nImageType(int type);
    // The slide's own colour (colour slides, bars of picture-file slides).
    COLORREF Get_clrBackground() const { return m_clrBackground; }
    void Set_clrBackground(COLORREF colour);
    // The album's background colour (0 without album).
    COLORREF Get_clrAlbumBG() const;
    // Clockwise rotation in degrees, kept in 0..359 (90 added to 270 gives 0).
    int Get_nRotateAngle() const { return m_rotate; }
    void Put_nRotateAngle(int degrees);
    // TRUE for a colour slide or a slide whose picture is the program's blank
    // picture (such slides never become an album's thumbnail by a drop).
    BOOL IsBlankImage() const;

    // File facts. Known after ReadFileInfo, SetDataFromParam, the thumbnail
    // loader (SetThumbnailData) or opening a project; 0 / empty otherwise.
    qint64 Get_llFileSize() const { return m_fileSize; }
    int Get_nWidth() const { return m_width; }
    int Get_nHeight() const { return m_height; }
    // The photo's date as "yyyy-MM-dd hh:mm:ss" (EXIF date, else the file's
    // modification time); empty when unknown. The flag is unused (0).
    QString Get_strPhotoDateTime(int flag = 0) const;
    // Reads size, dimensions and date from the file. FALSE when the file is
    // missing or not a picture (the facts are then cleared).
    BOOL ReadFileInfo();
    // Sets the file facts from a file search result (an explorer item): path,
    // size, modification time and the shell's type name (kept for the
    // description). Dimensions are read from the header.
    BOOL SetDataFromParam(const QString& path, qint64 fileSize, const QDateTime& modified,
                          const QString& typeName);
    // Stores what the thumbnail loader made: thumbnail (may be null), size
    // after EXIF orientation, date and file size. Does not mark changes.
    void SetThumbnailData(const QImage& thumbnail, const QSize& photoSize,
                          const QDateTime& date, qint64 fileSize);
    // The thumbnail the loader made, or null. Both arguments are unused (0).
    CxImage* GetThumbnail(int = 0, int = 0);
    // Draws the thumbnail: a frame of rect in the slide colours, the picture
    // fitted inside size at rect.topLeft() + offset (rotated as the slide).
    // flags: draw the frame (frame) and the objects' badge area (unused).
    // FALSE when there is no thumbnail (colour slides draw their colour).
    BOOL DrawThumbnail(QPainter& dc, const QRect& rect, const QPoint& offset, const QSize& size,
                       int frame, int flag2);
    // Draws the file name, dimensions and size below origin, as the explorer
    // shows them (three lines, 78 pixels wide).
    void DrawFileDesc(QPainter& dc, const QPoint& origin);

    // Loads the slide's picture into image, rotated, fitted into *size (null:
    // the picture's own size) on background, centred with bars; a colour slide
    // gives a plain picture. mode: 1 fit with the project's photo scale mode
    // (0 fit, 1 fill), 0 always fit. With a size, the result is the slide as
    // every output shows it: adjustments applied (ApplyAdjustments) and the
    // objects drawn (DrawImageFrame); without one (the photo editor, which
    // draws objects and adjustments itself) it is the bare picture. TRUE when
    // loaded.
    BOOL LoadToCxImage(CxImage& image, const QSize* size, COLORREF background, int mode);
    // The same with the picture read from path instead of the slide's own
    // file (the photo cache's copy).
    BOOL LoadToCxImage(const QString& path, CxImage& image, const QSize* size,
                       COLORREF background, int mode);
    // Draws the slide's objects (album objects first, then the slide's, text
    // with its macros expanded) onto image, which shows the whole 768-unit
    // wide TV frame. The caption is not drawn: it becomes a subtitle.
    BOOL DrawImageFrame(CxImage& image);

    // Static picture helpers.
    // Writes a w x h JPEG of colour to path (atomically). TRUE on success.
    static BOOL CreateBlankImage(const QString& path, COLORREF colour, int w, int h);
    // Places a picture of size picture inside rect keeping its proportions,
    // enlarging or shrinking it to fit; centre non-zero centres it in rect,
    // zero anchors it at rect's top-left corner. TRUE unless a size is empty.
    static BOOL CalcZoomRect(const QRect& rect, const QSize& picture, QRect& out, int centre);
    // Makes dest a width x height picture with source fitted inside it on
    // colour (bars); the three trailing values are unused (0). TRUE on success.
    static BOOL ResizeXImage(const CxImage& source, COLORREF colour, int width, int height,
                             CxImage& dest, double = 0.0, double = 0.0, int = 0);

    // --- durations (seconds; -1: the album's) -----------------------------
    // The effective transition and photo durations: the slide's own value, or
    // its album's default (2 and 5 seconds without album).
    int Get_nOneDuration() const;
    int Get_nTwoDuration() const;
    // The slide's own values (-1 when it follows the album).
    int Get_nOneDurationOwn() const { return m_one; }
    int Get_nTwoDurationOwn() const { return m_two; }
    // Sets the slide's own value; -1 makes it follow the album again.
    void Put_nOneDuration(int seconds);
    void Put_nTwoDuration(int seconds);

    // --- transition into the slide -----------------------------------------
    QString Get_strTransName() const { return m_transName; }
    void Set_strTransName(const QString& name);
    // The transition id of the slide's name (GetTransID(name, 0)).
    int Get_nTransID() const;

    // Registers one catalogue entry: its full name gets the next id (the
    // catalogue position). iconCell is remembered for the entry.
    static void AddTransID2Cache(const QString& name, int iconCell);
    // Forgets every registered name (the catalogue is rebuilt).
    static void ClearTransIDCache();
    // The id of name: exact match first, then without letter case. Unknown
    // or empty names give -1 with strict 1 and 0 (the "no transition" entry)
    // with strict 0.
    static int GetTransID(const QString& name, int strict);
    // The registered name of id, empty when unknown.
    static QString GetTransName(int id);
    static int GetTransIDCount();
    // The names random transitions are drawn from ("subset"), the name of the
    // "no transition" entry, and whether an empty subset means "no
    // transition" (1) or "every transition but the first" (0).
    static void SetTransitionSubset(const CStringArray& names);
    static CStringArray GetTransitionSubset();
    static void SetNoTransitionName(const QString& name);
    static QString GetNoTransitionName();
    static void SetEmptyTransitionSubsetIsValid(BOOL valid);
    static BOOL GetEmptyTransitionSubsetIsValid();
    // A random name: from the subset when fromSubset (rules above), else from
    // every registered entry but the first. Empty when nothing is registered.
    static QString PickRandomTransitionName(bool fromSubset);

    // --- pan and zoom ---------------------------------------------------
    // -1 the album's choice (automatic), -2 the custom positions stored with
    // the slide, 0 and up a preset number.
    int Get_nPanZoom() const { return m_panZoom; }
    // Sets the code and, for -2, the positions (copied; null keeps none).
    void Set_nPanZoom(int index, const _tagPhotoPanZoomSaveParam* param = nullptr);
    // The stored custom positions, or null.
    const _tagPhotoPanZoomSaveParam* GetpPhotoPanZoomSaveParam() const;

    // --- adjustments ----------------------------------------------------
    // The photo's adjustments, or null when it has none (the defaults).
    const _tagPhotoIntensityParam* Get_pPhotoIntensityParam() const;
    // Sets the adjustments (copied); null or defaults remove them.
    void Set_pPhotoIntensityParam(const _tagPhotoIntensityParam* param);
    BOOL Get_bAutoAdjustExposure() const { return m_autoExposure; }
    void Set_bAutoAdjustExposure(BOOL on);
    // Flips the automatic exposure flag; image (a copy of the thumbnail or the
    // working picture) is the picture the caller shows. Returns the new flag.
    BOOL ToggleAutoAdjustExposure(CxImage& image);
    // Applies adjustments to source into dest. Implemented with the photo
    // editor's image processing (see docs/project-format.md).
    static BOOL PerformIntensity(const CxImage& source, const _tagPhotoIntensityParam& param,
                                 CxImage& dest);
    // Automatic exposure: stretches the picture's levels so that its darkest
    // and lightest half percent become black and white (one stretch for all
    // channels, so the colour balance stays).
    static BOOL UpdateAutoAdjustImage(CxImage& image);
    // Applies the slide's adjustments and automatic exposure to image.
    BOOL ApplyAdjustments(CxImage& image) const;
    // TRUE when the slide has adjustments or automatic exposure.
    BOOL HasAdjustments() const;

    // --- caption --------------------------------------------------------
    // The caption as typed (macros unexpanded).
    QString Get_strOrgSubtilte() const { return m_caption; }
    void Set_strSubtitle(const QString& text);
    // The caption with its macros expanded for this slide; the argument (an
    // optional picture for picture macros) is unused and may be null.
    QString Get_strSubtitle(const CxImage* = nullptr) const;
    // The slide's label (web album): the expanded caption, else the file name
    // without folder and extension.
    QString Get_strLabel() const;

    // --- sound annotation ----------------------------------------------
    const _AUDIO_SOURCE* Get_pAnnotation() const;
    void SetAnnotation(const _AUDIO_SOURCE* annotation);  // copied; null clears
    void ClearAnnotation() { SetAnnotation(nullptr); }

    // --- objects (GetImageSpriteArray, AddImageSprite, RemoveImageSprite,
    // RemoveAllImageSprite: CDVDImageSpriteHolder) ------------------------
    // TRUE when the slide or its album has objects.
    BOOL HasSprites() const;

    // --- change mark ----------------------------------------------------
    // TRUE when the slide changed since the last UpdateCookie.
    BOOL HasPendingChanges() const { return m_changes != m_cookie; }
    void UpdateCookie() { m_cookie = m_changes; }

    // Called by every setter: bumps the change counter and marks the album
    // changed and to be encoded.
    void MarkChanged();

private:
    friend class ProjectFileReader;
    friend class ProjectFileWriter;
    void copyFrom(const CDVDImage& other);
    // Sets field to value and marks the change, when it is one.
    template <class T>
    void assign(T& field, const T& value)
    {
        if (AssignIfChanged(field, value))
            MarkChanged();
    }

    CDVDAlbumImage* m_album = nullptr;
    std::unique_ptr<CxImage> m_thumbnail;
    // The thumbnail with the adjustments applied, and the change count it
    // was made at.
    std::unique_ptr<CxImage> m_adjustedThumbnail;
    quint64 m_adjustedAt = ~quint64(0);
    quint64 m_changes = 0;
    quint64 m_cookie = 0;
};

// A non-owning, ordered list of slides (the selection of an operation, the
// slides an operation made, an album's slides as a list).
class CDVDImageArray : public QList<CDVDImage*> {
public:
    using QList<CDVDImage*>::QList;
    int GetSize() const { return int(size()); }
    CDVDImage* GetAt(int i) const { return (i >= 0 && i < size()) ? at(i) : nullptr; }
    void Add(CDVDImage* slide) { append(slide); }
    void RemoveAll() { clear(); }
    // Position of slide, -1 when not listed.
    int IndexOf(const CDVDImage* slide) const { return int(indexOf(const_cast<CDVDImage*>(slide))); }
};

// Caption macros: $[F] file name with extension, $[f] file name only, $[e]
// extension only, $[t] file/photo date, $[T] current date, $[P] total number
// of slides, $[p] current slide number, $[o] folder name, $[D] full path.
class CTextMacro {
public:
    // The macro text of index 0..8 ("$[F]" ... "$[D]"), empty otherwise.
    static QString GetMacroString(int index);
    static int GetMacroCount() { return 9; }

    void Put_pDVDImage(const CDVDImage* photo) { m_photo = photo; }
    void Put_pXImage(const CxImage* image) { m_image = image; }
    void Put_nSlideCount(int count) { m_count = count; }
    // 0-based index of the slide; "$[p]" shows it plus one.
    void Put_nSlideIndex(int index) { m_index = index; }
    // Expands every macro of text into result. Unknown "$[x]" stay as typed.
    // TRUE when something was expanded.
    BOOL ConvertNormalOutput(const QString& text, QString& result) const;
    // The clock "$[T]" reads (null: today's date). For tests.
    static void SetClock(std::function<QDate()> clock);

private:
    const CDVDImage* m_photo = nullptr;
    const CxImage* m_image = nullptr;
    int m_count = 0;
    int m_index = 0;
};
