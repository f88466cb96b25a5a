#include "datamodel/PhotoTextEffect.h"

#include "platform/core/Paths.h"
#include "platform/xml/XMLParse.h"
#include "datamodel/ProjectOptions.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cmath>

namespace {

QColor colour(COLORREF c, int alpha)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c), alpha);
}

// Texture pictures are read once per process; loaders on worker threads share
// the cache.
QImage texture(const QString& path)
{
    static QMutex lock;
    static QHash<QString, QImage> cache;
    QMutexLocker guard(&lock);
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QImage(path));
    return *it;
}

// The outline of text's lines in rect, each line placed by alignment.
QPainterPath textPath(const QRectF& rect, const QFont& font, const QString& text, int align)
{
    const QFontMetricsF fm(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const double height = fm.lineSpacing() * lines.size();
    double y = rect.top() + std::max(0.0, (rect.height() - height) / 2) + fm.ascent();
    QPainterPath path;
    for (const QString& line : lines) {
        const double w = fm.horizontalAdvance(line);
        double x = rect.left();
        if (align == 1)
            x += (rect.width() - w) / 2;
        else if (align == 2)
            x += rect.width() - w;
        path.addText(QPointF(x, y), font, line);
        y += fm.lineSpacing();
    }
    return path;
}

void paintPath(QPainter& dc, const QPainterPath& path, const QBrush& fill, const _TextEffect& style, int alpha,
               float factor)
{
    dc.fillPath(path, fill);
    if (style.bOutline && style.nOutlineWidth > 0) {
        QPen pen(colour(style.clrOutline, alpha), std::max(0.5, style.nOutlineWidth * double(factor)));
        pen.setJoinStyle(Qt::RoundJoin);
        dc.strokePath(path, pen);
    }
}

} // namespace

QString CPhotoTextEffect::DefaultTextureFolder()
{
    return qfu::joinPath(qfu::contentDir(), QStringLiteral("texteffect/texture")) + QLatin1Char('/');
}

BOOL CPhotoTextEffect::ReadEffectFromXML(const CXMLParse& parser, const QString& xpath, _TextEffect& style)
{
    QString text;
    if (parser.GetElementAttribute(xpath, QStringLiteral("face"), text) != 0
        && parser.GetElementAttribute(xpath, QStringLiteral("size"), text) != 0)
        return FALSE;
    auto readInt = [&](const char* name, std::int32_t& field) {
        int v = 0;
        if (parser.GetElementAttributeInt(xpath, QString::fromLatin1(name), v) == 0)
            field = v;
    };
    auto readColour = [&](const char* name, COLORREF& field) {
        COLORREF c = 0;
        if (parser.GetElementAttributeColor(xpath, QString::fromLatin1(name), c) == 0)
            field = c;
    };
    if (parser.GetElementAttribute(xpath, QStringLiteral("face"), text) == 0)
        SetOptionsText(style.szFaceName, text);
    readInt("size", style.nSize);
    readInt("bold", style.bBold);
    readInt("italic", style.bItalic);
    readInt("underline", style.bUnderline);
    readInt("brush", style.brush.nType);
    readColour("color", style.brush.clrSolid);
    readColour("color1", style.brush.clrGradient1);
    readColour("color2", style.brush.clrGradient2);
    readInt("angle", style.brush.nValue1);
    if (parser.GetElementAttribute(xpath, QStringLiteral("texture"), text) == 0)
        SetOptionsText(style.brush.szTextureName, text);
    readInt("shadow", style.bShadow);
    readInt("shadowOffset", style.nShadowOffset);
    readColour("shadowColor", style.clrShadow);
    readInt("outline", style.bOutline);
    readColour("outlineColor", style.clrOutline);
    readInt("outlineWidth", style.nOutlineWidth);
    return TRUE;
}

QBrush CPhotoTextEffect::GetBrush(const QRectF& rect, const _TextBrushStyle& style, const QString& textureFolder,
                                  int alpha)
{
    if (style.nType == 1) {
        const double a = style.nValue1 * M_PI / 180.0;
        const QPointF centre = rect.center();
        const double reach = (std::abs(std::cos(a)) * rect.width() + std::abs(std::sin(a)) * rect.height()) / 2;
        const QPointF d(std::cos(a) * reach, std::sin(a) * reach);
        QLinearGradient g(centre - d, centre + d);
        g.setColorAt(0, colour(style.clrGradient1, alpha));
        g.setColorAt(1, colour(style.clrGradient2, alpha));
        return QBrush(g);
    }
    if (style.nType >= 2) {
        QImage picture = texture(textureFolder + GetOptionsText(style.szTextureName));
        if (!picture.isNull()) {
            if (alpha < 255) {
                picture = picture.convertToFormat(QImage::Format_ARGB32);
                QPainter p(&picture);
                p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                p.fillRect(picture.rect(), QColor(0, 0, 0, alpha));
            }
            QBrush b(picture);
            b.setTransform(QTransform::fromTranslate(rect.left(), rect.top()));
            return b;
        }
    }
    return QBrush(colour(style.clrSolid, alpha));
}

void CPhotoTextEffect::DrawText(QPainter& dc, const QString& textureFolder, const QFont& font, const QPointF& origin,
                                const QString& text, const _TextEffect& style)
{
    const QFontMetricsF fm(font);
    const QRectF rect(origin, QSizeF(fm.horizontalAdvance(text), fm.lineSpacing()));
    const QPainterPath path = textPath(rect, font, text, 0);
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing);
    if (style.bShadow && style.nShadowOffset != 0)
        dc.fillPath(path.translated(style.nShadowOffset, style.nShadowOffset), colour(style.clrShadow, 255));
    paintPath(dc, path, GetBrush(rect, style.brush, textureFolder), style, 255, 1.0f);
    dc.restore();
}

void CPhotoTextEffect::DrawTextObject(QPainter& dc, const QRectF& rect, const QFont& font, const QString& text,
                                      const _DVDImageTextFont& record, float factor)
{
    const int alpha = std::clamp(255 - record.nTransparency * 255 / 100, 0, 255);
    const int shadowAlpha = std::clamp(255 - record.nShadowTransparency * 255 / 100, 0, 255);
    QRectF box = rect;
    if (record.bShadowEnable) {
        // The object's size includes the shadow offset; the letters sit in the rest.
        box.setWidth(std::max(1.0, rect.width() - std::abs(record.nShadowXOffset) * double(factor)));
        box.setHeight(std::max(1.0, rect.height() - std::abs(record.nShadowYOffset) * double(factor)));
        if (record.nShadowXOffset < 0)
            box.moveLeft(rect.right() - box.width());
        if (record.nShadowYOffset < 0)
            box.moveTop(rect.bottom() - box.height());
    }
    const QPainterPath path = textPath(box, font, text, record.nAlign);
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing);
    if (record.bShadowEnable)
        dc.fillPath(path.translated(record.nShadowXOffset * double(factor), record.nShadowYOffset * double(factor)),
                    colour(record.clrShadow, shadowAlpha));
    paintPath(dc, path, GetBrush(path.boundingRect(), record.effect.brush, DefaultTextureFolder(), alpha),
              record.effect, alpha, factor);
    dc.restore();
}
