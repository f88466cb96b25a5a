#pragma once
// The objects of one parsed menu page: texts (the menu title, album titles,
// the page index), album thumbnails and the previous-page and next-page
// buttons. Rectangles and positions are in menu coordinates (768 x 576 over
// the whole picture, see MenuGeometry); each object also knows where it is in
// render pixels, which is what drawing uses.
//
// The canvas and the text page change texts in place (position, font,
// colour, shadow, the text itself); the change shows at the next draw. A
// text's setter also tells the project: the title's text is the project's
// menu title, an album text's text is the album's name.

#include "authoring/menu/engine/MenuGeometry.h"
#include "authoring/menu/engine/MenuTemplate.h"

#include "platform/core/WinTypes.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class CDVDProject;

class CMenuObject {
public:
    enum class Kind { TitleText, AlbumText, PageIndexText, Thumbnail, Button };

    explicit CMenuObject(const discmenu::MenuGeometry& geometry) : m_geometry(geometry) {}
    virtual ~CMenuObject() = default;
    CMenuObject(const CMenuObject&) = default;

    virtual Kind GetKind() const = 0;
    // The object's area in menu coordinates.
    virtual QRect GetRect() const = 0;
    // The same in render pixels.
    virtual QRectF RenderRect() const = 0;
    virtual CMenuObject* Clone() const = 0;

    const discmenu::MenuGeometry& Geometry() const { return m_geometry; }

protected:
    discmenu::MenuGeometry m_geometry;
};

class CMenuText : public CMenuObject {
public:
    CMenuText(const discmenu::MenuGeometry& geometry, const discmenu::TextStyle& style, double maxRenderWidth);

    // The text as the user edits it (an album's name, without its index).
    QString GetText() const { return m_text; }
    virtual void SetText(const QString& text);
    // The text as drawn: index prefix, cut with an ellipsis to the width the
    // template gives it.
    QString DisplayText() const;
    void SetPrefix(const QString& prefix) { m_prefix = prefix; }

    QString GetFontFaceName() const { return m_style.face; }
    int GetFontSize() const { return m_style.size; }
    COLORREF GetFontColor() const { return m_style.colour; }
    BOOL HasShadow() const { return m_style.shadow ? TRUE : FALSE; }
    int GetShadowSize() const { return m_style.shadowSize; }
    COLORREF GetShadowColor() const { return m_style.shadowColour; }
    const discmenu::TextStyle& GetStyle() const { return m_style; }
    void SetFont(const QString& face, int size, COLORREF colour);
    void SetShadow(BOOL on) { m_style.shadow = on != FALSE; }
    void SetShadowFont(COLORREF colour, int size);

    // Top-left corner of the text in menu coordinates. Setting it also sets
    // the place the text keeps (KeepPlace).
    QPoint GetTextPosition() const { return m_position; }
    void SetTextPosition(int x, int y);
    // The template's alignment of the text: what of it stays in place when
    // its text or font changes (KeepPlace).
    void SetAlign(discmenu::Align align);
    // After a change of text or font: moves the text so that its left edge,
    // centre or right edge (by its alignment) and its vertical centre are
    // where its position was last set. A longer centred title grows to both
    // sides instead of off the menu's right edge.
    void KeepPlace();
    // The text's box (ink extent and shadow) in menu coordinates.
    QRect GetTextRect() const;
    QRect GetRect() const override { return GetTextRect(); }
    QRectF RenderRect() const override;
    // The drawing font at the text's size (pixels of the 576-line frame).
    QFont RenderFont() const;
    double MaxRenderWidth() const { return m_maxWidth; }

protected:
    QString m_text;
    QString m_prefix;
    discmenu::TextStyle m_style;
    QPoint m_position;
    double m_maxWidth;
    discmenu::Align m_align = discmenu::Align::Left;
    QPointF m_anchor; // the place kept, in render coordinates

private:
    QPointF anchorOf(const QRectF& render) const;
};

class CMenuTitleText : public CMenuText {
public:
    CMenuTitleText(const discmenu::MenuGeometry& geometry, const discmenu::TextStyle& style, double maxWidth,
                   CDVDProject* project);
    Kind GetKind() const override { return Kind::TitleText; }
    // Also the project's menu title; an empty one shows the template's.
    void SetText(const QString& text) override;
    // The template's title, shown while the project's is empty.
    void SetTemplateText(const QString& text) { m_templateText = text; }
    CMenuObject* Clone() const override { return new CMenuTitleText(*this); }

private:
    CDVDProject* m_project;
    QString m_templateText;
};

class CMenuAlbumText : public CMenuText {
public:
    CMenuAlbumText(const discmenu::MenuGeometry& geometry, const discmenu::TextStyle& style, double maxWidth,
                   CDVDProject* project, int albumIndex);
    Kind GetKind() const override { return Kind::AlbumText; }
    // The album's project index.
    int GetAlbumIndex() const { return m_album; }
    // Also the album's name (when the album exists).
    void SetText(const QString& text) override;
    CMenuObject* Clone() const override { return new CMenuAlbumText(*this); }

private:
    CDVDProject* m_project;
    int m_album;
};

class CMenuPageIndexText : public CMenuText {
public:
    using CMenuText::CMenuText;
    Kind GetKind() const override { return Kind::PageIndexText; }
    CMenuObject* Clone() const override { return new CMenuPageIndexText(*this); }
};

class CMenuThumbnail : public CMenuObject {
public:
    CMenuThumbnail(const discmenu::MenuGeometry& geometry, const QRect& designRect, int albumIndex, QImage picture,
                   double rotation);
    Kind GetKind() const override { return Kind::Thumbnail; }
    // The album's project index.
    int GetIndex() const { return m_album; }
    QRect GetRect() const override;
    QRectF RenderRect() const override { return m_renderRect; }
    const QImage& Picture() const { return m_picture; }
    double Rotation() const { return m_rotation; }
    CMenuObject* Clone() const override { return new CMenuThumbnail(*this); }

private:
    QRectF m_renderRect;
    int m_album;
    QImage m_picture;
    double m_rotation;
};

class CMenuButton : public CMenuObject {
public:
    enum { Previous = 0, Next = 1 };
    CMenuButton(const discmenu::MenuGeometry& geometry, const QRect& designRect, int id, QImage picture,
                COLORREF colour);
    Kind GetKind() const override { return Kind::Button; }
    // 0 previous page, 1 next page.
    int GetButtonID() const { return m_id; }
    QRect GetRect() const override;
    QRectF RenderRect() const override { return m_renderRect; }
    const QImage& Picture() const { return m_picture; }
    COLORREF Colour() const { return m_colour; }
    CMenuObject* Clone() const override { return new CMenuButton(*this); }

private:
    QRectF m_renderRect;
    int m_id;
    QImage m_picture;
    COLORREF m_colour;
};
