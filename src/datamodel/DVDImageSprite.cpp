#include "datamodel/DVDImageSprite.h"
#include "platform/core/RegularFile.h"

#include "datamodel/Metafile.h"
#include "datamodel/PhotoTextEffect.h"

#include "platform/core/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// --- CDVDImageSprite -------------------------------------------------------

CDVDImageSprite::CDVDImageSprite(int kind, CDVDImage* photo) : m_kind(kind), m_photo(photo) {}

CDVDImageSprite::CDVDImageSprite(const CDVDImageSprite& other, CDVDImage* photo)
    : m_kind(other.m_kind), m_photo(photo), m_pos(other.m_pos), m_size(other.m_size)
{
}

CDVDImageSprite::~CDVDImageSprite() = default;

QPoint CDVDImageSprite::Get_ptPosition() const
{
    return QPoint(qRound(m_pos.x() * m_factor), qRound(m_pos.y() * m_factor));
}

QSize CDVDImageSprite::Get_szSize() const
{
    return QSize(qRound(m_size.width() * m_factor), qRound(m_size.height() * m_factor));
}

void CDVDImageSprite::Set_ptPosition(const QPoint& pos)
{
    if (m_pos == pos)
        return;
    m_pos = pos;
    Changed();
}

void CDVDImageSprite::Set_szSize(const QSize& size)
{
    if (m_size == size)
        return;
    m_size = size;
    Changed();
}

QRect CDVDImageSprite::GetBoundRect(const QPoint& origin) const
{
    return QRect(origin + Get_ptPosition(), Get_szSize());
}

BOOL CDVDImageSprite::HiTest(const QPoint& point) const
{
    return QRect(Get_ptPosition(), Get_szSize()).contains(point) ? TRUE : FALSE;
}

namespace {
constexpr int kHandle = 7; // handle squares in canvas pixels
}

QRect CDVDImageSprite::GetHandle(const QPoint& origin, int handle) const
{
    const QRect r = GetBoundRect(origin);
    QPoint c;
    switch (handle) {
    case 1: c = r.topLeft(); break;
    case 2: c = QPoint(r.center().x(), r.top()); break;
    case 3: c = r.topRight(); break;
    case 4: c = QPoint(r.right(), r.center().y()); break;
    case 5: c = r.bottomRight(); break;
    case 6: c = QPoint(r.center().x(), r.bottom()); break;
    case 7: c = r.bottomLeft(); break;
    case 8: c = QPoint(r.left(), r.center().y()); break;
    default: return QRect();
    }
    return QRect(c.x() - kHandle / 2, c.y() - kHandle / 2, kHandle, kHandle);
}

int CDVDImageSprite::HitTest(const QPoint& origin, const QPoint& point, BOOL selected) const
{
    if (selected)
        for (int h = 1; h <= 8; ++h)
            if (GetHandle(origin, h).contains(point))
                return h;
    return GetBoundRect(origin).contains(point) ? -1 : 0;
}

int CDVDImageSprite::GetHandleCursor(int handle) const
{
    switch (handle) {
    case 1: case 5: return Qt::SizeFDiagCursor;
    case 3: case 7: return Qt::SizeBDiagCursor;
    case 2: case 6: return Qt::SizeVerCursor;
    case 4: case 8: return Qt::SizeHorCursor;
    case -1: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

BOOL CDVDImageSprite::Intersects(const QPoint& origin, const QRect& rect) const
{
    return GetBoundRect(origin).intersects(rect) ? TRUE : FALSE;
}

BOOL CDVDImageSprite::InRect(const QPoint& origin, const QRect& rect) const
{
    return rect.contains(GetBoundRect(origin)) ? TRUE : FALSE;
}

void CDVDImageSprite::DrawTracker(QPainter& dc, const QPoint& origin, int state) const
{
    if (state == 0)
        return;
    dc.save();
    dc.setBrush(Qt::NoBrush);
    dc.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
    const QRect r = GetBoundRect(origin);
    dc.drawRect(r.adjusted(0, 0, -1, -1));
    if (state == 1) {
        dc.setPen(QColor(0, 0, 0));
        dc.setBrush(QColor(255, 255, 255));
        for (int h = 1; h <= 8; ++h)
            dc.drawRect(GetHandle(origin, h));
    }
    dc.restore();
}

bool CDVDImageSprite::operator==(const CDVDImageSprite& other) const
{
    return m_kind == other.m_kind && m_pos == other.m_pos && m_size == other.m_size
        && m_range == other.m_range;
}

void CDVDImageSprite::Changed()
{
    if (m_owner)
        m_owner->NotifyChanged();
}

// --- CDVDImageText ----------------------------------------------------------

CDVDImageText::CDVDImageText(CDVDImage* photo) : CDVDImageSprite(KindText, photo)
{
    SetDefaultTextFontData(m_font);
}

CDVDImageText::CDVDImageText(const CDVDImageText& other, CDVDImage* photo)
    : CDVDImageSprite(other, photo), m_text(other.m_text), m_converted(other.m_converted),
      m_font(other.m_font)
{
}

CDVDImageSprite* CDVDImageText::Clone(CDVDImage* photo) const
{
    return new CDVDImageText(*this, photo);
}

void CDVDImageText::Set_strText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    Changed();
}

void CDVDImageText::SetDVDImageTextFont(const _DVDImageTextFont& font)
{
    if (std::memcmp(&m_font, &font, sizeof font) == 0)
        return;
    m_font = font;
    Changed();
}

void CDVDImageText::SetTextSize()
{
    QFont font;
    FillLogFont(m_font, font, 1.0f);
    const QString text = m_converted.isEmpty() ? m_text : m_converted;
    QSizeF box(0, 0);
    if (QGuiApplication::instance()) {
        const QFontMetricsF fm(font);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            box.setWidth(std::max(box.width(), fm.horizontalAdvance(line)));
        box.setHeight(fm.lineSpacing() * std::max<qsizetype>(1, lines.size()));
    } else {
        // Without a GUI application there are no font metrics: estimate.
        const QStringList lines = text.split(QLatin1Char('\n'));
        qsizetype longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        box = QSizeF(longest * m_font.nFontSize * 0.6, lines.size() * m_font.nFontSize * 1.2);
    }
    int extraX = 0, extraY = 0;
    if (m_font.bShadowEnable) {
        extraX = std::abs(m_font.nShadowXOffset);
        extraY = std::abs(m_font.nShadowYOffset);
    }
    Set_szSize(QSize(int(std::ceil(box.width())) + extraX + 2,
                     int(std::ceil(box.height())) + extraY + 2));
}

void CDVDImageText::Draw(QPainter& dc, const QPoint& origin, int state) const
{
    const QRect r = GetBoundRect(origin);
    const QString text = m_converted.isEmpty() ? m_text : m_converted;
    QFont font;
    FillLogFont(m_font, font, Get_fFactor());
    CPhotoTextEffect::DrawTextObject(dc, QRectF(r), font, text, m_font, Get_fFactor());
    DrawTracker(dc, origin, state);
}

bool CDVDImageText::operator==(const CDVDImageSprite& other) const
{
    const auto* o = dynamic_cast<const CDVDImageText*>(&other);
    return o && CDVDImageSprite::operator==(other) && m_text == o->m_text
        && std::memcmp(&m_font, &o->m_font, sizeof m_font) == 0;
}

void CDVDImageText::SetDefaultTextFontData(_DVDImageTextFont& font)
{
    ZeroRecord(font);
    SetOptionsText(font.szFaceName, QStringLiteral("DejaVu Sans"));
    font.clrText = RGB(255, 255, 255);
    font.nFontSize = 36;
    font.bShadowEnable = 1;
    font.clrShadow = RGB(0, 0, 0);
    font.nShadowXOffset = 3;
    font.nShadowYOffset = 3;
    font.nAlign = 1;
    SetOptionsText(font.effect.szFaceName, QStringLiteral("DejaVu Sans"));
    font.effect.nSize = 36;
    font.effect.brush.nType = 0;
    font.effect.brush.clrSolid = RGB(255, 255, 255);
    font.effect.brush.clrGradient1 = 0xFFFFFF;
    font.effect.brush.clrGradient2 = 0x0000F0;
    font.effect.brush.nValue1 = 90;
    font.effect.nShadowOffset = 3;
    font.effect.clrShadow = RGB(0, 0, 0);
    font.nRecentStyle = -1;
}

void CDVDImageText::FillLogFont(const _DVDImageTextFont& font, QFont& out, float factor)
{
    out = QFont(GetOptionsText(font.szFaceName));
    out.setPixelSize(std::max(1, int(std::lround(double(font.nFontSize) * double(factor)))));
    out.setBold(font.bBold != 0);
    out.setItalic(font.bItalic != 0);
    out.setUnderline(font.bUnderline != 0);
}

// --- CDVDImageProps ---------------------------------------------------------

CDVDImageProps::CDVDImageProps(CDVDImage* photo) : CDVDImageSprite(KindProps, photo) {}

CDVDImageProps::CDVDImageProps(const CDVDImageProps& other, CDVDImage* photo)
    : CDVDImageSprite(other, photo), m_path(other.m_path), m_picture(other.m_picture), m_vector(other.m_vector),
      m_picturePath(other.m_picturePath)
{
}

CDVDImageSprite* CDVDImageProps::Clone(CDVDImage* photo) const
{
    return new CDVDImageProps(*this, photo);
}

void CDVDImageProps::Set_strPathName(const QString& path)
{
    if (m_path == path)
        return;
    m_path = path;
    Changed();
}

BOOL CDVDImageProps::IsExternalImage() const
{
    if (m_path.isEmpty())
        return FALSE;
    const QString content = QDir::cleanPath(qfu::contentDir());
    const QString path = QDir::cleanPath(QFileInfo(m_path).absoluteFilePath());
    return !(path.startsWith(content + QLatin1Char('/')));
}

void CDVDImageProps::Draw(QPainter& dc, const QPoint& origin, int state) const
{
    const QRect r = GetBoundRect(origin);
    const bool vector = CEMF::IsMetafilePath(m_path);
    if (m_picturePath != m_path) {
        m_picturePath = m_path;
        m_picture = QImage();
        m_vector.reset();
        if (vector) {
            auto emf = std::make_shared<CEMF>();
            if (emf->Load(m_path))
                m_vector = std::move(emf);
        } else if (qfu::IsRegularFile(m_path)) {
            QImageReader reader(m_path);
            reader.setAutoTransform(true);
            m_picture = reader.read();
        }
    }
    dc.save();
    if (m_vector) {
        dc.setRenderHint(QPainter::Antialiasing);
        m_vector->Draw(dc, QRectF(r));
    } else if (m_picture.isNull()) {
        dc.setPen(QColor(128, 128, 128));
        dc.setBrush(Qt::NoBrush);
        dc.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        dc.setRenderHint(QPainter::SmoothPixmapTransform);
        dc.drawImage(r, m_picture);
    }
    dc.restore();
    DrawTracker(dc, origin, state);
}

bool CDVDImageProps::operator==(const CDVDImageSprite& other) const
{
    const auto* o = dynamic_cast<const CDVDImageProps*>(&other);
    return o && CDVDImageSprite::operator==(other) && m_path == o->m_path;
}

// --- CDVDImageSpriteArray ---------------------------------------------------

CDVDImageSpriteArray::~CDVDImageSpriteArray()
{
    qDeleteAll(m_items);
}

CDVDImageSprite* CDVDImageSpriteArray::GetAt(int i) const
{
    return (i >= 0 && i < m_items.size()) ? m_items.at(i) : nullptr;
}

int CDVDImageSpriteArray::IndexOf(const CDVDImageSprite* sprite) const
{
    return int(m_items.indexOf(const_cast<CDVDImageSprite*>(sprite)));
}

BOOL CDVDImageSpriteArray::IsFront(const CDVDImageSprite* sprite) const
{
    return !m_items.isEmpty() && m_items.last() == sprite;
}

BOOL CDVDImageSpriteArray::IsBack(const CDVDImageSprite* sprite) const
{
    return !m_items.isEmpty() && m_items.first() == sprite;
}

BOOL CDVDImageSpriteArray::Forward(CDVDImageSprite* sprite)
{
    const int i = IndexOf(sprite);
    if (i < 0 || i + 1 >= m_items.size())
        return FALSE;
    m_items.swapItemsAt(i, i + 1);
    NotifyChanged();
    return TRUE;
}

BOOL CDVDImageSpriteArray::Backward(CDVDImageSprite* sprite)
{
    const int i = IndexOf(sprite);
    if (i <= 0)
        return FALSE;
    m_items.swapItemsAt(i, i - 1);
    NotifyChanged();
    return TRUE;
}

BOOL CDVDImageSpriteArray::Front(CDVDImageSprite* sprite)
{
    const int i = IndexOf(sprite);
    if (i < 0 || i + 1 == m_items.size())
        return FALSE;
    m_items.move(i, m_items.size() - 1);
    NotifyChanged();
    return TRUE;
}

BOOL CDVDImageSpriteArray::Back(CDVDImageSprite* sprite)
{
    const int i = IndexOf(sprite);
    if (i <= 0)
        return FALSE;
    m_items.move(i, 0);
    NotifyChanged();
    return TRUE;
}

BOOL CDVDImageSpriteArray::Add(CDVDImageSprite* sprite)
{
    if (!sprite || sprite->m_owner)
        return FALSE;
    sprite->m_owner = this;
    m_items.append(sprite);
    NotifyChanged();
    return TRUE;
}

BOOL CDVDImageSpriteArray::Remove(CDVDImageSprite* sprite, BOOL bDelete)
{
    const int i = IndexOf(sprite);
    if (i < 0)
        return FALSE;
    m_items.removeAt(i);
    sprite->m_owner = nullptr;
    if (bDelete)
        delete sprite;
    NotifyChanged();
    return TRUE;
}

void CDVDImageSpriteArray::RemoveAll(BOOL bDelete)
{
    if (m_items.isEmpty())
        return;
    const QList<CDVDImageSprite*> items = std::exchange(m_items, {});
    for (CDVDImageSprite* s : items) {
        s->m_owner = nullptr;
        if (bDelete)
            delete s;
    }
    NotifyChanged();
}

void CDVDImageSpriteArray::CopyFrom(const CDVDImageSpriteArray& other, CDVDImage* photo)
{
    qDeleteAll(m_items);
    m_items.clear();
    for (const CDVDImageSprite* s : other.m_items) {
        CDVDImageSprite* copy = s->Clone(photo);
        copy->m_owner = this;
        m_items.append(copy);
    }
    NotifyChanged();
}

void CDVDImageSpriteArray::NotifyChanged()
{
    if (m_onChange)
        m_onChange();
}
