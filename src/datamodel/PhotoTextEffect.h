#pragma once
// Text styles: how a text object's letters are filled (solid colour, linear
// gradient or a texture picture), outlined and shadowed. The styles offered
// by the photo editor come from "texteffect/effect_list.xml" in the content
// folder; each <data id="n"> element is one style (see docs/text-styles.md).
// Text objects, the style list and the brush button all draw through here,
// so the editor's canvas, the previews and the encoded slides look alike.

#include "datamodel/DataModelTypes.h"

#include <QBrush>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class CXMLParse;
class QPainter;

class CPhotoTextEffect {
public:
    // The folder of the texture pictures ("texteffect/texture" of the content
    // folder), with a trailing slash.
    static QString DefaultTextureFolder();
    // Fills style from the element at xpath (attributes face, size, bold,
    // italic, underline, brush 0/1/2, color, color1, color2, angle, texture,
    // shadow, shadowOffset, shadowColor, outline, outlineColor, outlineWidth).
    // FALSE when the element is missing; absent attributes keep their value.
    static BOOL ReadEffectFromXML(const CXMLParse& parser, const QString& xpath, _TextEffect& style);
    // The brush of a style over rect: its solid colour, its gradient across
    // rect at its angle (90: top to bottom), or its texture anchored at rect's
    // top-left corner (the solid colour when the texture cannot be read).
    // alpha 0..255 applies to colours.
    static QBrush GetBrush(const QRectF& rect, const _TextBrushStyle& style, const QString& textureFolder,
                           int alpha = 255);
    // Draws text with font at origin (top-left of its first line) in style:
    // shadow, fill and outline.
    static void DrawText(QPainter& dc, const QString& textureFolder, const QFont& font, const QPointF& origin,
                         const QString& text, const _TextEffect& style);
    // Draws a text object's text inside rect: lines aligned by the record's
    // alignment, the record's shadow (offsets times factor) and transparency,
    // the style part's brush and outline.
    static void DrawTextObject(QPainter& dc, const QRectF& rect, const QFont& font, const QString& text,
                               const _DVDImageTextFont& record, float factor);
};
