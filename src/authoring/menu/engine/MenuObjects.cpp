#include "authoring/menu/engine/MenuObjects.h"

#include "datamodel/DVDProject.h"

#include <QFontMetricsF>

#include <cmath>

using discmenu::MenuGeometry;

QRect MenuGeometry::renderToMenu(const QRectF& r) const
{
    const double l = renderToMenuX(r.left()), rt = renderToMenuX(r.right());
    return QRect(QPoint(int(std::floor(l)), int(std::floor(r.top()))),
                 QPoint(int(std::ceil(rt)) - 1, int(std::ceil(r.bottom())) - 1));
}

// --- texts --------------------------------------------------------------------

CMenuText::CMenuText(const MenuGeometry& geometry, const discmenu::TextStyle& style, double maxRenderWidth)
    : CMenuObject(geometry), m_style(style), m_maxWidth(maxRenderWidth)
{
}

void CMenuText::SetText(const QString& text)
{
    m_text = text;
}

void CMenuText::SetTextPosition(int x, int y)
{
    m_position = QPoint(x, y);
    m_anchor = anchorOf(RenderRect());
}

void CMenuText::SetAlign(discmenu::Align align)
{
    m_align = align;
    m_anchor = anchorOf(RenderRect());
}

QPointF CMenuText::anchorOf(const QRectF& r) const
{
    const double x = m_align == discmenu::Align::Center ? r.center().x()
                     : m_align == discmenu::Align::Right ? r.right()
                                                          : r.left();
    return QPointF(x, r.center().y());
}

void CMenuText::KeepPlace()
{
    // Measured from the anchor set with the position, not from the last
    // place, so that edit after edit the text does not creep by rounding.
    const QPointF shift = m_anchor - anchorOf(RenderRect());
    const QPointF topLeft = m_geometry.renderToMenu(m_geometry.menuToRender(QPointF(m_position)) + shift);
    m_position = QPoint(qRound(topLeft.x()), qRound(topLeft.y()));
}

void CMenuText::SetFont(const QString& face, int size, COLORREF colour)
{
    if (!face.isEmpty())
        m_style.face = face;
    if (size > 0)
        m_style.size = size;
    m_style.colour = colour;
}

void CMenuText::SetShadowFont(COLORREF colour, int size)
{
    m_style.shadowColour = colour;
    m_style.shadowSize = qMax(0, size);
}

QFont CMenuText::RenderFont() const
{
    QFont f(m_style.face);
    f.setPixelSize(qMax(1, m_style.size));
    f.setBold(m_style.bold);
    f.setItalic(m_style.italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString CMenuText::DisplayText() const
{
    const QString full = m_prefix + m_text;
    if (m_maxWidth <= 0)
        return full;
    QFontMetricsF fm(RenderFont());
    return fm.elidedText(full, Qt::ElideRight, m_maxWidth);
}

QRectF CMenuText::RenderRect() const
{
    QFontMetricsF fm(RenderFont());
    const QString shown = DisplayText();
    const double shadow = m_style.shadow ? m_style.shadowSize : 0;
    const double w = shown.isEmpty() ? fm.height() / 2 : fm.horizontalAdvance(shown);
    const QPointF topLeft = m_geometry.menuToRender(QPointF(m_position));
    return QRectF(topLeft, QSizeF(w + shadow, fm.height() + shadow));
}

QRect CMenuText::GetTextRect() const
{
    return m_geometry.renderToMenu(RenderRect());
}

CMenuTitleText::CMenuTitleText(const MenuGeometry& geometry, const discmenu::TextStyle& style, double maxWidth,
                               CDVDProject* project)
    : CMenuText(geometry, style, maxWidth), m_project(project)
{
}

void CMenuTitleText::SetText(const QString& text)
{
    // As a parse of the page shows it (and the disc): an empty title is the
    // template's, so the place kept while typing is that text's.
    CMenuText::SetText(text.isEmpty() ? m_templateText : text);
    if (m_project)
        m_project->SetMenuTitleText(text);
}

CMenuAlbumText::CMenuAlbumText(const MenuGeometry& geometry, const discmenu::TextStyle& style, double maxWidth,
                               CDVDProject* project, int albumIndex)
    : CMenuText(geometry, style, maxWidth), m_project(project), m_album(albumIndex)
{
}

void CMenuAlbumText::SetText(const QString& text)
{
    CMenuText::SetText(text);
    if (m_project && m_album >= 0 && m_album < m_project->GetAlbumCount())
        m_project->GetAlbum(m_album)->Set_strAlbumName(text);
}

// --- thumbnails and buttons -------------------------------------------------------

CMenuThumbnail::CMenuThumbnail(const MenuGeometry& geometry, const QRect& designRect, int albumIndex,
                               QImage picture, double rotation)
    : CMenuObject(geometry), m_renderRect(geometry.designToRender(designRect)), m_album(albumIndex),
      m_picture(std::move(picture)), m_rotation(rotation)
{
}

QRect CMenuThumbnail::GetRect() const
{
    return m_geometry.renderToMenu(m_renderRect);
}

CMenuButton::CMenuButton(const MenuGeometry& geometry, const QRect& designRect, int id, QImage picture,
                         COLORREF colour)
    : CMenuObject(geometry), m_renderRect(geometry.designToRender(designRect)), m_id(id),
      m_picture(std::move(picture)), m_colour(colour)
{
}

QRect CMenuButton::GetRect() const
{
    return m_geometry.renderToMenu(m_renderRect);
}
