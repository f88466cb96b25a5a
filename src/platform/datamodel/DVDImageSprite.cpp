#include "datamodel/DVDImageSprite.h"

#include "core/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>

// --- CDVDImageSprite -------------------------------------------------------

CDVDImageSprite::CDVDImageSprite(int kind, CDVDImage* photo) : m_kind(kind), m_photo(photo) {}

CDVDImageSprite::CDVDImageSprite(const CDVDImageSprite& other, CDVDImage* photo)
    : m_kind(other.m_kind), m_photo(photo), m_pos(other.m_pos), m_size(other.m_size)
{
}

CDVDImageSprite::~CDVDImageSprite() = default;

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
    const double points = std::max(1.0, double(font.nFontSize) * double(factor));
    out.setPointSizeF(points);
    out.setBold(font.bBold != 0);
    out.setItalic(font.bItalic != 0);
    out.setUnderline(font.bUnderline != 0);
}

// --- CDVDImageProps ---------------------------------------------------------

CDVDImageProps::CDVDImageProps(CDVDImage* photo) : CDVDImageSprite(KindProps, photo) {}

CDVDImageProps::CDVDImageProps(const CDVDImageProps& other, CDVDImage* photo)
    : CDVDImageSprite(other, photo), m_path(other.m_path)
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
