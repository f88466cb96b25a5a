#include "CxImage.h"

#include "PhotoDecode.h"

#include <QBuffer>
#include <QColor>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QTransform>

#include <cmath>

namespace {

struct FormatName {
    DWORD type;
    const char* qtName;    // the name QImageReader/QImageWriter know
    const char* suffixes;  // extensions, ';'-separated, upper case
};

const FormatName kFormats[] = {
    {CXIMAGE_FORMAT_BMP, "bmp", "BMP;DIB;"},
    {CXIMAGE_FORMAT_GIF, "gif", "GIF;"},
    {CXIMAGE_FORMAT_JPG, "jpeg", "JPG;JPEG;JPE;JFIF;"},
    {CXIMAGE_FORMAT_PNG, "png", "PNG;"},
    {CXIMAGE_FORMAT_ICO, "ico", "ICO;CUR;"},
    {CXIMAGE_FORMAT_TIF, "tiff", "TIF;TIFF;"},
    {CXIMAGE_FORMAT_TGA, "tga", "TGA;"},
    {CXIMAGE_FORMAT_PCX, "pcx", "PCX;"},
    {CXIMAGE_FORMAT_WBMP, "wbmp", "WBMP;"},
    {CXIMAGE_FORMAT_WEBP, "webp", "WEBP;"},
};

QByteArray qtFormatOf(DWORD type)
{
    for (const auto& f : kFormats) {
        if (f.type == type)
            return f.qtName;
    }
    return {};
}

DWORD typeOfQtFormat(const QByteArray& name)
{
    const QByteArray n = name.toLower();
    if (n == "jpg")
        return CXIMAGE_FORMAT_JPG;
    if (n == "tif")
        return CXIMAGE_FORMAT_TIF;
    for (const auto& f : kFormats) {
        if (n == f.qtName)
            return f.type;
    }
    return CXIMAGE_FORMAT_UNKNOWN;
}

QColor colorOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QImage grayIndexed(int w, int h)
{
    QImage image(w, h, QImage::Format_Indexed8);
    if (image.isNull())
        return image;
    QList<QRgb> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[i] = qRgb(i, i, i);
    image.setColorTable(ramp);
    return image;
}

} // namespace

DWORD CxImageTypeFromExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix.isEmpty())
        return CXIMAGE_FORMAT_UNKNOWN;
    const QString key = suffix + QLatin1Char(';');
    for (const auto& f : kFormats) {
        const QString list = QString::fromLatin1(f.suffixes);
        // Whole entries only: "JP" must not match "JPG;".
        if (list.startsWith(key) || list.contains(QLatin1Char(';') + key))
            return f.type;
    }
    return CXIMAGE_FORMAT_UNKNOWN;
}

CxImage::CxImage(DWORD imageType) : m_type(imageType) {}

CxImage::CxImage(const QString& path, DWORD imageType)
{
    Load(path, imageType);
}

CxImage::CxImage(const QImage& image)
{
    CreateFromQImage(image);
}

CxImage::CxImage(const CxImage& src, bool copyPixels, bool copySelection, bool copyAlpha)
{
    Copy(src, copyPixels, copySelection, copyAlpha);
}

CxImage& CxImage::operator=(const CxImage& src)
{
    if (this != &src)
        Copy(src);
    return *this;
}

bool CxImage::setLoaded(QImage image, DWORD type, const QString& error)
{
    m_image = std::move(image);
    m_type = m_image.isNull() ? CXIMAGE_FORMAT_UNKNOWN : type;
    m_lastError = m_image.isNull() ? (error.isEmpty() ? QStringLiteral("cannot decode") : error) : QString();
    return !m_image.isNull();
}

bool CxImage::Load(const QString& path, DWORD imageType)
{
    Destroy();
    const DecodedPhoto d = DecodePhoto(path, QSize(), qtFormatOf(imageType));
    return setLoaded(d.image, typeOfQtFormat(d.format), d.error);
}

bool CxImage::Decode(CxFile* file, DWORD imageType)
{
    Destroy();
    if (!file)
        return setLoaded({}, 0, QStringLiteral("no stream"));
    const qint64 left = file->Size() - file->Tell();
    if (left <= 0 || left > qint64(std::numeric_limits<qsizetype>::max()))
        return setLoaded({}, 0, QStringLiteral("empty stream"));
    QByteArray data(qsizetype(left), Qt::Uninitialized);
    if (file->Read(data.data(), 1, size_t(left)) != size_t(left))
        return setLoaded({}, 0, QStringLiteral("short read"));
    const DecodedPhoto d = DecodePhotoData(data, QSize(), qtFormatOf(imageType));
    return setLoaded(d.image, typeOfQtFormat(d.format), d.error);
}

bool CxImage::Decode(const BYTE* buffer, DWORD size, DWORD imageType)
{
    Destroy();
    if (!buffer || !size)
        return setLoaded({}, 0, QStringLiteral("empty buffer"));
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(buffer), qsizetype(size));
    const DecodedPhoto d = DecodePhotoData(data, QSize(), qtFormatOf(imageType));
    return setLoaded(d.image, typeOfQtFormat(d.format), d.error);
}

bool CxImage::LoadResource(const QString& nameOrPath, DWORD imageType)
{
    return Load(nameOrPath, imageType);
}

bool CxImage::Encode(QByteArray& out, DWORD imageType, int quality) const
{
    out.clear();
    const QByteArray format = qtFormatOf(imageType);
    if (m_image.isNull() || format.isEmpty())
        return false;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.canWrite())
        return false;
    writer.setQuality(quality >= 1 && quality <= 100 ? quality : m_jpegQuality);
    return writer.write(m_image);
}

bool CxImage::Encode(CxFile* file, DWORD imageType, int quality) const
{
    QByteArray data;
    if (!file || !Encode(data, imageType, quality))
        return false;
    return file->Write(data.constData(), 1, size_t(data.size())) == size_t(data.size());
}

bool CxImage::Save(const QString& path, DWORD imageType, int quality) const
{
    QByteArray data;
    if (!Encode(data, imageType, quality))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

bool CxImage::Create(DWORD w, DWORD h, DWORD bpp, DWORD imageType)
{
    Destroy();
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff)
        return false;
    QImage image;
    switch (bpp) {
    case 1:
        image = QImage(int(w), int(h), QImage::Format_Mono);
        break;
    case 8:
        image = grayIndexed(int(w), int(h));
        break;
    case 24:
        image = QImage(int(w), int(h), QImage::Format_BGR888);
        break;
    case 32:
        image = QImage(int(w), int(h), QImage::Format_RGB32);
        break;
    default:
        return false;
    }
    if (image.isNull())
        return false;
    image.fill(0);
    m_image = std::move(image);
    m_type = imageType;
    return true;
}

bool CxImage::CreateFromQImage(const QImage& image)
{
    Destroy();
    m_image = image;
    return !m_image.isNull();
}

void CxImage::Destroy()
{
    m_image = QImage();
    m_type = CXIMAGE_FORMAT_UNKNOWN;
}

void CxImage::Copy(const CxImage& src, bool copyPixels, bool /*copySelection: no selections here*/,
                   bool copyAlpha)
{
    if (this == &src)
        return;
    m_type = src.m_type;
    m_jpegQuality = src.m_jpegQuality;
    m_lastError.clear();
    if (copyPixels) {
        m_image = src.m_image;
    } else {
        m_image = QImage(src.m_image.size(), src.m_image.format());
        if (!src.m_image.colorTable().isEmpty())
            m_image.setColorTable(src.m_image.colorTable());
        if (!m_image.isNull())
            m_image.fill(0);
    }
    if (!copyAlpha && m_image.hasAlphaChannel())
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
}

void CxImage::Clear(COLORREF colour)
{
    if (m_image.isNull())
        return;
    if (m_image.format() == QImage::Format_Indexed8 || m_image.format() == QImage::Format_Mono)
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
    m_image.fill(colorOf(colour));
}

DWORD CxImage::GetBpp() const
{
    return m_image.isNull() ? 0 : DWORD(m_image.depth());
}

BYTE* CxImage::GetBits(DWORD row)
{
    if (m_image.isNull() || row >= DWORD(m_image.height()))
        return nullptr;
    return m_image.scanLine(int(row));
}

const BYTE* CxImage::GetBits(DWORD row) const
{
    if (m_image.isNull() || row >= DWORD(m_image.height()))
        return nullptr;
    return m_image.constScanLine(int(row));
}

COLORREF CxImage::GetPixelColor(int x, int y) const
{
    if (!m_image.valid(x, y))
        return 0;
    const QRgb c = m_image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

void CxImage::SetPixelColor(int x, int y, COLORREF colour)
{
    if (!m_image.valid(x, y))
        return;
    if (m_image.format() == QImage::Format_Indexed8 || m_image.format() == QImage::Format_Mono)
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
    m_image.setPixelColor(x, y, colorOf(colour));
}

bool CxImage::ConvertTo24Bits()
{
    if (m_image.isNull())
        return false;
    if (m_image.format() != QImage::Format_BGR888)
        m_image = m_image.convertToFormat(QImage::Format_BGR888);
    return !m_image.isNull();
}

bool CxImage::IncreaseBpp(DWORD bpp)
{
    if (m_image.isNull())
        return false;
    if (GetBpp() >= bpp)
        return true;
    if (bpp == 24)
        return ConvertTo24Bits();
    if (bpp == 32) {
        m_image = m_image.convertToFormat(m_image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                    : QImage::Format_RGB32);
        return !m_image.isNull();
    }
    if (bpp == 8) {
        m_image = m_image.convertToFormat(QImage::Format_Indexed8);
        return !m_image.isNull();
    }
    return false;
}

bool CxImage::Resample(int newW, int newH, int mode, CxImage* dst)
{
    if (m_image.isNull() || newW <= 0 || newH <= 0)
        return false;
    const Qt::TransformationMode how = mode == 1 ? Qt::FastTransformation : Qt::SmoothTransformation;
    QImage out = QSize(newW, newH) == m_image.size()
        ? m_image
        : m_image.scaled(newW, newH, Qt::IgnoreAspectRatio, how);
    if (out.isNull())
        return false;
    return setResult(std::move(out), dst);
}

bool CxImage::Rotate(float angle, CxImage* dst)
{
    if (m_image.isNull() || !std::isfinite(angle))
        return false;
    double degrees = std::fmod(double(angle), 360.0);
    if (degrees < 0)
        degrees += 360.0;
    QImage out;
    if (degrees == 0.0) {
        out = m_image;
    } else if (std::fmod(degrees, 90.0) == 0.0) {
        out = m_image.transformed(QTransform().rotate(degrees));
    } else {
        // The rotated bounding box; corners black (transparent with alpha).
        const QTransform t = QTransform().rotate(degrees);
        const QRect box = t.mapRect(QRectF(m_image.rect())).toAlignedRect();
        const bool alpha = m_image.hasAlphaChannel();
        out = QImage(box.size(), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (out.isNull())
            return false;
        out.fill(alpha ? Qt::transparent : Qt::black);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(-box.topLeft());
        p.setTransform(t, true);
        p.drawImage(0, 0, m_image);
        p.end();
        if (!alpha && m_image.format() != out.format())
            out = out.convertToFormat(m_image.format());
    }
    return setResult(std::move(out), dst);
}

bool CxImage::setResult(QImage out, CxImage* dst)
{
    if (out.isNull())
        return false;
    if (dst && dst != this) {
        dst->m_type = m_type;
        dst->m_jpegQuality = m_jpegQuality;
        dst->m_lastError.clear();
    }
    (dst ? *dst : *this).m_image = std::move(out);
    return true;
}

bool CxImage::RotateLeft(CxImage* dst)
{
    return Rotate(270.0f, dst);
}

bool CxImage::RotateRight(CxImage* dst)
{
    return Rotate(90.0f, dst);
}

bool CxImage::Rotate180(CxImage* dst)
{
    return Rotate(180.0f, dst);
}

bool CxImage::Flip()
{
    if (m_image.isNull())
        return false;
    m_image = m_image.mirrored(false, true);
    return true;
}

bool CxImage::Mirror()
{
    if (m_image.isNull())
        return false;
    m_image = m_image.mirrored(true, false);
    return true;
}

bool CxImage::Crop(const QRect& rect, CxImage* dst)
{
    const QRect r = rect.intersected(m_image.rect());
    if (m_image.isNull() || r.isEmpty())
        return false;
    QImage out = m_image.copy(r);
    return setResult(std::move(out), dst);
}

void CxImage::Draw(QPainter& painter, const QRect& target) const
{
    if (m_image.isNull())
        return;
    if (target.isNull()) {
        painter.drawImage(QPoint(0, 0), m_image);
        return;
    }
    if (target.size() == m_image.size()) {
        painter.drawImage(target.topLeft(), m_image);
        return;
    }
    const bool smooth = painter.renderHints().testFlag(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, m_image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void CxImage::Draw(QPainter& painter, int x, int y, int cx, int cy) const
{
    if (m_image.isNull())
        return;
    Draw(painter, QRect(x, y, cx < 0 ? m_image.width() : cx, cy < 0 ? m_image.height() : cy));
}

void CxImage::SetJpegQuality(int quality)
{
    m_jpegQuality = qBound(1, quality, 100);
}
