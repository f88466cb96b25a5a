#pragma once
// The photo editor's canvas: the current photo inside a television frame of
// the project's shape, with the album's and the photo's objects (texts and
// clip art) drawn on it. The user selects, moves and resizes objects with the
// mouse, types texts in place (double click), and edits them through the
// context menu (copy, paste, delete, order, apply to all photos) and the
// keyboard. Everything changes the data model at once.
//
// Objects are stored in reference units of a frame 768 units wide; the canvas
// shows them scaled by its factor (frame width / 768) from its origin (the
// frame's top-left corner).

#include "datamodel/DataModelTypes.h"
#include "platform/core/WinTypes.h"
#include "platform/media/CxImage.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class CDVDAlbumImage;
class CDVDImage;
class CDVDImageSprite;
class CDVDImageText;
class CDVDProject;
class IViewSite;
class CInplaceEdit;
class QMenu;

class CPhotoEditCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDC = 1208;
    // Context menu commands.
    enum : UINT {
        ID_SPRITE_COPY = 32837, ID_SPRITE_PASTE = 32838, ID_SPRITE_DELETE = 32839,
        ID_SPRITE_FORWARD = 32840, ID_SPRITE_BACKWARD = 32841, ID_SPRITE_FRONT = 32842,
        ID_SPRITE_BACK = 32843, ID_APPLY_TO_ALL = 33927, ID_ASPECT_4_3 = 33981,
        ID_ASPECT_16_9 = 33982, ID_ASPECT_NONE = 33983, ID_SCALE_FIT = 33997, ID_SCALE_FILL = 33998,
    };
    static constexpr int kEditId = 12345;

    explicit CPhotoEditCanvas(QWidget* parent = nullptr);
    ~CPhotoEditCanvas() override;

    // Links the dialog sets.
    void SetAlbum(CDVDAlbumImage* album) { m_album = album; }
    void SetTextFontRecord(_DVDImageTextFont* record) { m_textFont = record; }
    void SetScaleFactor(float* factor) { m_scale = factor; }
    void SetSlideCount(int count) { m_slideCount = count; }
    void SetSlideIndex(int index) { m_slideIndex = index; }
    // Called when the text look changed here (the text page reloads).
    void SetTextFontListener(std::function<void()> f) { m_onTextFont = std::move(f); }
    // Called when the display shape changed (the custom pan and zoom page).
    void SetDisplayListener(std::function<void()> f) { m_onDisplay = std::move(f); }
    // The shell's site, which tells the other views of a changed TV aspect
    // or photo scale (none: nobody is told).
    void SetViewSite(IViewSite* site) { m_site = site; }
    // The project of the album being edited (null without an album).
    CDVDProject* Project() const;

    // The photo shown; a new one deselects and loads.
    void SetImage(CDVDImage* photo);
    CDVDImage* GetImage() const { return m_photo; }
    BOOL ReloadImage();
    // The photo's adjustments changed: recomputes the working image.
    LRESULT SetIntensity(CDVDImage* photo);
    // The photo was turned by degrees (90, 180, 270): turns the images.
    void Rotate(int degrees);
    // The text look in the record changed (text page): applies it to a
    // selected text and to the in-place edit.
    void TextFontChanged();

    // --- objects ----------------------------------------------------------
    BOOL CommitInplaceEdit();
    void AddDefaultText();
    void InsertMacro(int index);
    // x, y in canvas client pixels; cx, cy pixels. FALSE for a missing file.
    BOOL AddPicture(const QString& path, int x, int y, int cx, int cy);
    void ToggleAutoExposure();
    BOOL IsTextSelected() const;
    CDVDImageSprite* GetSelected() const { return m_selected; }
    void SelectObject(CDVDImageSprite* sprite);
    // Runs a context-menu command (also posted by the pages).
    void RunCommand(UINT id);
    // Whether a context-menu command is enabled / checked now.
    bool IsCommandEnabled(UINT id) const;
    bool IsCommandChecked(UINT id) const;
    bool IsEditing() const;
    CInplaceEdit* InplaceEdit() const { return m_edit; }

    // --- geometry -----------------------------------------------------------
    // The frame rectangle in client coordinates for the project's aspect.
    QRect FrameRect() const;
    QPoint Origin() const { return m_origin; }
    float Factor() const { return m_factor; }
    // Canvas pixels relative to the origin in reference units.
    QPoint ToReference(const QPoint& canvas) const;
    QSize ToReference(const QSize& canvas) const;
    // The next new text's reference position.
    QPoint NextTextPosition() const { return m_nextText; }
    const CxImage& WorkingImage() const { return m_working; }
    const CxImage& UnadjustedImage() const { return m_unadjusted; }
    // The context menu (built on first use).
    QMenu* ContextMenu();

signals:
    void objectSelected();
    void itemsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadImage();
    void updateGeometryFactor();
    // The topmost object under point (client): photo objects first, last to
    // first, then the album's. code receives HitTest's result.
    CDVDImageSprite* hitObject(const QPoint& point, int* code, bool bodyOnly) const;
    void announceFont(CDVDImageSprite* sprite);
    void expandMacros(CDVDImageText* text) const;
    void resizeText(CDVDImageText* text, const QPoint& point);
    void resizePicture(CDVDImageSprite* sprite, const QPoint& point);
    void openEdit(const QRect& textRect, const QString& text);
    void destroyEdit();
    void rebuildFont();
    CDVDImageText* newText(const QString& text, const QPoint& refPos);
    QPoint takeNextTextPosition();
    void deleteSelected();
    void applyToAll();
    void setTvAspect(int aspect);
    void setPhotoScale(int mode);
    void forget(CDVDImageSprite* sprite);

    CxImage m_working;
    CxImage m_unadjusted;
    CDVDAlbumImage* m_album = nullptr;
    CDVDImage* m_photo = nullptr;
    _DVDImageTextFont* m_textFont = nullptr;
    float* m_scale = nullptr;
    QFont m_font;
    QPoint m_origin{0, 0};
    float m_factor = 1.0f;
    bool m_tracking = false;
    // The press on an object has not moved it (yet): its release is a click,
    // which shows the object's page; a drag only moves the object.
    bool m_clickOnObject = false;
    QPoint m_pressAt;
    CDVDImageSprite* m_selected = nullptr;
    CDVDImageSprite* m_copied = nullptr;
    QPoint m_press{-1, -1};
    QSize m_grab{0, 0};
    CInplaceEdit* m_edit = nullptr;
    // The button release still to come of the double click that opened the
    // edit (it must neither commit the edit nor take its focus).
    bool m_releaseOpensEdit = false;
    // The text of the object being edited when the edit opened (Escape puts
    // it back).
    QString m_editOriginal;
    QPoint m_nextText{50, 50};
    int m_slideCount = 0;
    int m_slideIndex = 0;
    int m_handle = 0;
    float m_widthToHeight = 1.0f;
    float m_heightToWidth = 1.0f;
    _tagPhotoIntensityParam m_intensity;
    QMenu* m_menu = nullptr;
    std::function<void()> m_onTextFont;
    std::function<void()> m_onDisplay;
    IViewSite* m_site = nullptr;
};
