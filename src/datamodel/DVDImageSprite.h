#pragma once
// Objects placed on slides: text objects (CDVDImageText) and picture objects
// such as clip art (CDVDImageProps), both CDVDImageSprite. They are held in a
// CDVDImageSpriteArray, one per slide and one per photo album (album objects
// show on every slide). Array order is drawing order: the last element is on
// top. Positions and sizes are in reference units of a television frame 768
// units wide (768 x 576 for 4:3).
//
// An array owns its objects. Every change of an object or of an array marks the
// slide's (or album's) album changed and to be encoded again.

#include "datamodel/DataModelTypes.h"

#include <QFont>
#include <QList>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class CDVDImageSpriteArray;
class CEMF;
class QPainter;

class CDVDImageSprite {
public:
    // Kinds as IsKindOf takes them.
    enum Kind { KindText = 1, KindProps = 2 };

    virtual ~CDVDImageSprite();

    // The object's kind (KindText or KindProps).
    int GetKind() const { return m_kind; }
    // TRUE when the object is of that kind.
    BOOL IsKindOf(int kind) const { return m_kind == kind; }

    // A deep copy for the given slide (null for an album-wide object).
    virtual CDVDImageSprite* Clone(CDVDImage* photo) const = 0;

    // Position and size. The object is stored in reference units; the photo
    // editor's canvas shows it scaled by a factor (canvas frame width / 768,
    // Set_fFactor, 1 by default) and reads position and size in canvas
    // pixels, while it sets them in reference units.
    QPoint Get_ptPosition() const;            // canvas pixels (reference x factor)
    void Set_ptPosition(const QPoint& pos);   // reference units
    QSize Get_szSize() const;                 // canvas pixels
    void Set_szSize(const QSize& size);       // reference units
    QPoint Get_ptRefPosition() const { return m_pos; }
    QSize Get_szRefSize() const { return m_size; }
    float Get_fFactor() const { return m_factor; }
    void Set_fFactor(float factor) { m_factor = factor > 0 ? factor : 1.0f; }

    // Whether the object belongs to one slide (0) or the whole album (1).
    enum Range { RangeSlide = 0, RangeAlbum = 1 };
    int Get_srRange() const { return m_range; }
    void Set_srRange(int range) { m_range = range; }

    // --- geometry on the canvas (origin: the frame's top-left corner) ---
    // The object's rectangle in canvas pixels.
    QRect GetBoundRect(const QPoint& origin) const;
    // Nonzero when point (relative to the origin) lies inside the object.
    BOOL HiTest(const QPoint& point) const;
    // 0 when point misses the object, -1 on its body, 1 to 8 on a handle of a
    // selected object (clockwise from the top-left corner: 1 top-left,
    // 2 top, 3 top-right, 4 right, 5 bottom-right, 6 bottom, 7 bottom-left,
    // 8 left).
    int HitTest(const QPoint& origin, const QPoint& point, BOOL selected) const;
    int GetHandleCount() const { return 8; }
    // The small square of handle 1..8 in canvas pixels (empty otherwise).
    QRect GetHandle(const QPoint& origin, int handle) const;
    // The cursor shape (Qt::CursorShape) for a handle code of HitTest.
    int GetHandleCursor(int handle) const;
    // TRUE when the object's rectangle meets / lies inside rect (canvas pixels).
    BOOL Intersects(const QPoint& origin, const QRect& rect) const;
    BOOL InRect(const QPoint& origin, const QRect& rect) const;
    // Draws the object at the canvas scale; state 0 plain, 1 selected (with
    // its tracker and handles), 2 while a handle is dragged (frame only).
    virtual void Draw(QPainter& dc, const QPoint& origin, int state) const = 0;
    void DrawTracker(QPainter& dc, const QPoint& origin, int state) const;

    // Same kind, place, size and content.
    virtual bool operator==(const CDVDImageSprite& other) const;
    bool operator!=(const CDVDImageSprite& other) const { return !(*this == other); }

protected:
    CDVDImageSprite(int kind, CDVDImage* photo);
    CDVDImageSprite(const CDVDImageSprite& other, CDVDImage* photo);
    void Changed();

private:
    friend class CDVDImageSpriteArray;
    int m_kind;
    CDVDImage* m_photo;
    CDVDImageSpriteArray* m_owner = nullptr;
    QPoint m_pos;
    QSize m_size{200, 60};
    float m_factor = 1.0f;
    int m_range = RangeSlide;
};

// A text object. The stored text keeps its caption macros ("$[f]"); the
// converter text is the expanded text, which is what is drawn.
class CDVDImageText : public CDVDImageSprite {
public:
    // A text object for photo (may be null) with the default text font.
    explicit CDVDImageText(CDVDImage* photo = nullptr);
    CDVDImageText(const CDVDImageText& other, CDVDImage* photo);
    CDVDImageSprite* Clone(CDVDImage* photo) const override;

    QString Get_strText() const { return m_text; }
    void Set_strText(const QString& text);
    QString Get_strConverterText() const { return m_converted; }
    // Sets the expanded text (not saved in the project file; made again from
    // the text when needed). Does not mark the album changed.
    void Set_strConverterText(const QString& text) { m_converted = text; }

    const _DVDImageTextFont& GetDVDImageTextFont() const { return m_font; }
    void SetDVDImageTextFont(const _DVDImageTextFont& font);

    // Recomputes the object's size from its (converted, else stored) text and
    // font: the bounding box of the lines plus the shadow offset. Needs a
    // QGuiApplication (font metrics).
    void SetTextSize();
    // Draws the (converted, else stored) text with its font, brush, shadow
    // and transparency.
    void Draw(QPainter& dc, const QPoint& origin, int state) const override;
    bool operator==(const CDVDImageSprite& other) const override;

    // The library's default text font: white Sans 36, shadow on (black, 3, 3),
    // centred, opaque, solid white brush, recent style -1.
    static void SetDefaultTextFontData(_DVDImageTextFont& font);
    // The QFont for a text font record at factor times its size. Sizes are
    // pixels of the 768-wide reference frame, so text scales with the picture.
    static void FillLogFont(const _DVDImageTextFont& font, QFont& out, float factor);

private:
    QString m_text;
    QString m_converted;
    _DVDImageTextFont m_font;
};

// A picture object: clip art from the installation's "ArtClip" folder or a
// picture file of the user's.
class CDVDImageProps : public CDVDImageSprite {
public:
    explicit CDVDImageProps(CDVDImage* photo = nullptr);
    CDVDImageProps(const CDVDImageProps& other, CDVDImage* photo);
    CDVDImageSprite* Clone(CDVDImage* photo) const override;

    QString Get_strPathName() const { return m_path; }
    void Set_strPathName(const QString& path);
    // TRUE when the picture is not part of the installation's content (it
    // lives outside the content folder), i.e. a file that must travel with
    // the project (original files on the disc).
    BOOL IsExternalImage() const;
    // Draws the picture file scaled into the object's rectangle (a grey
    // frame when it cannot be read).
    void Draw(QPainter& dc, const QPoint& origin, int state) const override;
    bool operator==(const CDVDImageSprite& other) const override;

private:
    QString m_path;
    mutable QImage m_picture;   // the decoded picture, made on first draw
    mutable std::shared_ptr<const CEMF> m_vector;   // or the vector picture
    mutable QString m_picturePath;
};

// An ordered, owning list of objects (index 0 drawn first, last on top).
class CDVDImageSpriteArray {
public:
    CDVDImageSpriteArray() = default;
    ~CDVDImageSpriteArray();
    CDVDImageSpriteArray(const CDVDImageSpriteArray&) = delete;
    CDVDImageSpriteArray& operator=(const CDVDImageSpriteArray&) = delete;

    int GetSize() const { return int(m_items.size()); }
    CDVDImageSprite* GetAt(int i) const;
    // Position of the object, -1 when not held here.
    int IndexOf(const CDVDImageSprite* sprite) const;
    // TRUE when the object is on top / at the bottom.
    BOOL IsFront(const CDVDImageSprite* sprite) const;
    BOOL IsBack(const CDVDImageSprite* sprite) const;
    // One step up / down, all the way up / down. FALSE when not held or
    // already there.
    BOOL Forward(CDVDImageSprite* sprite);
    BOOL Backward(CDVDImageSprite* sprite);
    BOOL Front(CDVDImageSprite* sprite);
    BOOL Back(CDVDImageSprite* sprite);

    // Appends on top and takes ownership. FALSE for null or an object that is
    // already in an array.
    BOOL Add(CDVDImageSprite* sprite);
    // Takes the object out; with bDelete it is deleted too, otherwise the
    // caller owns it. FALSE when the object is not held here.
    BOOL Remove(CDVDImageSprite* sprite, BOOL bDelete);
    // Takes every object out (deleting them with bDelete).
    void RemoveAll(BOOL bDelete);
    // Replaces the content with deep copies of other's objects for photo.
    void CopyFrom(const CDVDImageSpriteArray& other, CDVDImage* photo);

    // Called after every change (set by the slide or album that holds it).
    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    void NotifyChanged();

private:
    QList<CDVDImageSprite*> m_items;
    std::function<void()> m_onChange;
};

// What slides and photo albums share: their own array of objects and the calls
// on it. The holder sets the array's change handler.
class CDVDImageSpriteHolder {
public:
    CDVDImageSpriteArray& GetImageSpriteArray() { return m_sprites; }
    const CDVDImageSpriteArray& GetImageSpriteArray() const { return m_sprites; }
    // Appends on top (ownership passes to the holder). The flag is unused (0).
    BOOL AddImageSprite(CDVDImageSprite* sprite, int = 0) { return m_sprites.Add(sprite); }
    // Removes the object; with bDelete it is deleted. FALSE when not held.
    BOOL RemoveImageSprite(CDVDImageSprite* sprite, BOOL bDelete) { return m_sprites.Remove(sprite, bDelete); }
    void RemoveAllImageSprite(BOOL bDelete) { m_sprites.RemoveAll(bDelete); }

protected:
    CDVDImageSpriteArray m_sprites;
};
