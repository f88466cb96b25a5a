#include "datamodel/DVDImage.h"

#include "platform/core/Paths.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/media/CxImage.h"
#include "platform/media/PhotoLoader.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>

#include <cmath>

namespace {

// Library defaults of a slide without album.
constexpr int kDefaultOne = 2;
constexpr int kDefaultTwo = 5;

int normaliseAngle(int degrees)
{
    int a = degrees % 360;
    if (a < 0)
        a += 360;
    return a;
}

// The process-wide transition id cache: catalogue names in catalogue order.
struct TransitionCache {
    QMutex lock;
    QStringList names;
    QList<int> icons;
    QStringList subset;
    QString noTransition;
    bool emptySubsetValid = false;
};

TransitionCache& cache()
{
    static TransitionCache c;
    return c;
}

// Runs f on the cache under its lock and returns what f returns.
template <class F>
auto withCache(F f)
{
    TransitionCache& c = cache();
    QMutexLocker lock(&c.lock);
    return f(c);
}

int findName(const QStringList& names, const QString& name)
{
    if (name.isEmpty())
        return -1;
    int i = int(names.indexOf(name));
    if (i >= 0)
        return i;
    for (int k = 0; k < names.size(); ++k)
        if (names.at(k).compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

QImage rotated(const QImage& image, int degrees)
{
    if (image.isNull() || normaliseAngle(degrees) == 0)
        return image;
    return image.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
}

QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// --- construction -----------------------------------------------------------

CDVDImage::CDVDImage(CDVDAlbumImage* album) : m_album(album)
{
    m_sprites.SetChangeHandler([this] { MarkChanged(); });
}

CDVDImage::CDVDImage(CDVDAlbumImage* album, const QString& path, int rotateAngle) : CDVDImage(album)
{
    m_path = path;
    m_rotate = normaliseAngle(rotateAngle);
}

CDVDImage::CDVDImage(const CDVDImage& other, CDVDAlbumImage* album) : CDVDImage(album)
{
    copyFrom(other);
}

CDVDImage::~CDVDImage()
{
    // The objects go without telling an album that may already be gone.
    m_sprites.SetChangeHandler({});
}

void CDVDImage::copyFrom(const CDVDImage& other)
{
    static_cast<CDVDImageState&>(*this) = other;
    if (other.m_thumbnail)
        m_thumbnail = std::make_unique<CxImage>(*other.m_thumbnail);
    auto handler = [this] { MarkChanged(); };
    m_sprites.SetChangeHandler({});
    m_sprites.CopyFrom(other.m_sprites, this);
    m_sprites.SetChangeHandler(handler);
}

void CDVDImage::Set_pAlbum(CDVDAlbumImage* album)
{
    m_album = album;
}

void CDVDImage::MarkChanged()
{
    ++m_changes;
    if (m_album)
        m_album->slideChanged();
}

// --- picture ------------------------------------------------------------

void CDVDImage::Put_strPathName(const QString& path)
{
    if (m_path == path)
        return;
    m_path = path;
    m_fileSize = 0;
    m_width = m_height = 0;
    m_date = QDateTime();
    m_thumbnail.reset();
    MarkChanged();
}

void CDVDImage::Set_nImageType(int type)
{
    assign(m_imageType, type);
}

void CDVDImage::Set_clrBackground(COLORREF colour)
{
    assign(m_clrBackground, colour);
}

COLORREF CDVDImage::Get_clrAlbumBG() const
{
    return m_album ? m_album->Get_clrBackground() : 0;
}

void CDVDImage::Put_nRotateAngle(int degrees)
{
    const int angle = normaliseAngle(degrees);
    if (angle == m_rotate)
        return;
    // The loader's thumbnail carries the old rotation: turn it by the
    // difference so the list shows the new angle before the next load.
    if (m_thumbnail && m_thumbnail->IsValid())
        m_thumbnail = std::make_unique<CxImage>(rotated(m_thumbnail->GetImage(), angle - m_rotate));
    m_rotate = angle;
    MarkChanged();
}

BOOL CDVDImage::IsBlankImage() const
{
    if (m_imageType == TypeColor)
        return TRUE;
    if (m_path.isEmpty())
        return FALSE;
    const CDVDProject* project = m_album ? m_album->GetProject() : CDVDProject::GetGlobalDVDProject();
    if (!project)
        return FALSE;
    const QString blank = qfu::joinPath(qfu::joinPath(project->Get_strTempFilePathBase(),
                                                      QStringLiteral("Images")),
                                        QStringLiteral("blank.jpg"));
    return m_path == blank;
}

QString CDVDImage::Get_strPhotoDateTime(int) const
{
    return m_date.isValid() ? m_date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

BOOL CDVDImage::ReadFileInfo()
{
    const QFileInfo fi(m_path);
    const QSize size = fi.isFile() ? ReadPhotoSize(m_path) : QSize();
    if (!size.isValid()) {
        m_fileSize = 0;
        m_width = m_height = 0;
        m_date = QDateTime();
        return FALSE;
    }
    m_fileSize = fi.size();
    m_width = size.width();
    m_height = size.height();
    const QDateTime exif = ReadExifDate(m_path);
    m_date = exif.isValid() ? exif : fi.lastModified();
    return TRUE;
}

BOOL CDVDImage::SetDataFromParam(const QString& path, qint64 fileSize, const QDateTime& modified,
                                 const QString& typeName)
{
    m_path = path;
    m_fileSize = fileSize;
    m_date = modified;
    m_typeName = typeName;
    const QSize size = ReadPhotoSize(path);
    m_width = size.isValid() ? size.width() : 0;
    m_height = size.isValid() ? size.height() : 0;
    return size.isValid();
}

void CDVDImage::SetThumbnailData(const QImage& thumbnail, const QSize& photoSize,
                                 const QDateTime& date, qint64 fileSize)
{
    if (thumbnail.isNull())
        m_thumbnail.reset();
    else
        m_thumbnail = std::make_unique<CxImage>(thumbnail);
    if (photoSize.isValid()) {
        m_width = photoSize.width();
        m_height = photoSize.height();
    }
    if (date.isValid())
        m_date = date;
    if (fileSize > 0)
        m_fileSize = fileSize;
}

CxImage* CDVDImage::GetThumbnail(int, int)
{
    return (m_thumbnail && m_thumbnail->IsValid()) ? m_thumbnail.get() : nullptr;
}

BOOL CDVDImage::DrawThumbnail(QPainter& dc, const QRect& rect, const QPoint& offset, const QSize& size,
                              int frame, int)
{
    const QRect box(rect.topLeft() + offset, size);
    if (frame) {
        dc.save();
        dc.setPen(QColor(160, 160, 160));
        dc.setBrush(Qt::NoBrush);
        dc.drawRect(rect.adjusted(0, 0, -1, -1));
        dc.restore();
    }
    if (m_imageType == TypeColor) {
        dc.fillRect(box, toQColor(m_clrBackground));
        return TRUE;
    }
    if (!m_thumbnail || !m_thumbnail->IsValid())
        return FALSE;
    const CxImage* shown = m_thumbnail.get();
    if (HasAdjustments()) {
        if (!m_adjustedThumbnail || m_adjustedAt != m_changes) {
            m_adjustedThumbnail = std::make_unique<CxImage>(*m_thumbnail);
            ApplyAdjustments(*m_adjustedThumbnail);
            m_adjustedAt = m_changes;
        }
        shown = m_adjustedThumbnail.get();
    }
    QRect target;
    if (!CalcZoomRect(box, shown->GetSize(), target, 1))
        return FALSE;
    if (m_imageType == TypePictureFile)
        dc.fillRect(box, toQColor(m_clrBackground));
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.drawImage(target, shown->GetImage());
    dc.restore();
    return TRUE;
}

void CDVDImage::DrawFileDesc(QPainter& dc, const QPoint& origin)
{
    const QString name = QFileInfo(m_path).fileName();
    QString dims;
    if (m_width > 0 && m_height > 0)
        dims = QStringLiteral("%1 x %2").arg(m_width).arg(m_height);
    const QString size = m_fileSize > 0 ? QStringLiteral("%L1 KB").arg((m_fileSize + 1023) / 1024)
                                        : QString();
    const QFontMetrics fm = dc.fontMetrics();
    int y = origin.y();
    for (const QString& line : {name, dims, size}) {
        const QRect r(origin.x(), y, 78, fm.height());
        dc.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                    fm.elidedText(line, Qt::ElideRight, 78));
        y += fm.height();
    }
}

BOOL CDVDImage::LoadToCxImage(CxImage& image, const QSize* size, COLORREF background, int mode)
{
    return LoadToCxImage(m_path, image, size, background, mode);
}

BOOL CDVDImage::LoadToCxImage(const QString& path, CxImage& image, const QSize* size,
                              COLORREF background, int mode)
{
    const QSize frame = (size && size->isValid() && !size->isEmpty()) ? *size : QSize();
    if (m_imageType == TypeColor) {
        const QSize s = frame.isValid() ? frame : QSize(1024, 768);
        if (!image.Create(DWORD(s.width()), DWORD(s.height()), 32))
            return FALSE;
        image.Clear(m_clrBackground);
        // A colour slide is often a title slide: at a frame size it is drawn
        // as every output shows it, with its adjustments and objects, as a
        // photo is (the canvas draws them itself on the bare colour).
        if (frame.isValid()) {
            ApplyAdjustments(image);
            DrawImageFrame(image);
        }
        return TRUE;
    }
    const COLORREF bars = (m_imageType == TypePictureFile) ? m_clrBackground : background;
    QImage picture;
    bool adjusted = false;
    if (!frame.isValid()) {
        picture = rotated(LoadPhotoScaled(path, QSize()), m_rotate);
    } else {
        const CDVDProject* project = m_album ? m_album->GetProject() : CDVDProject::GetGlobalDVDProject();
        const bool fill = mode == 1 && project && project->Get_nPhotoScaleMode() == 1 && m_rotate % 90 == 0;
        if (fill) {
            // Fill: scale the photo to cover the frame and cut the overhang.
            QSize full = ReadPhotoSize(path);
            if (full.isValid()) {
                if (m_rotate == 90 || m_rotate == 270)
                    full.transpose();
                const double s = std::max(double(frame.width()) / full.width(),
                                          double(frame.height()) / full.height());
                QSize need(int(std::ceil(full.width() * s)), int(std::ceil(full.height() * s)));
                if (m_rotate == 90 || m_rotate == 270)
                    need.transpose();
                QImage loaded = rotated(LoadPhotoScaled(path, need), m_rotate);
                if (!loaded.isNull()) {
                    loaded = loaded.scaled(frame, Qt::KeepAspectRatioByExpanding,
                                           Qt::SmoothTransformation);
                    picture = loaded.copy((loaded.width() - frame.width()) / 2,
                                          (loaded.height() - frame.height()) / 2, frame.width(),
                                          frame.height());
                }
            }
        } else {
            // The adjustments change the photo, never the bars beside it.
            picture = LoadPhotoFitted(path, frame, bars, m_rotate, [this](QImage& photo) {
                CxImage adjusting;
                if (HasAdjustments() && adjusting.CreateFromQImage(photo) && ApplyAdjustments(adjusting))
                    photo = adjusting.GetImage();
            });
            adjusted = true;
        }
    }
    if (picture.isNull())
        return FALSE;
    if (!image.CreateFromQImage(picture))
        return FALSE;
    // The image holds the only reference from here, so drawing on it does
    // not copy the whole picture first.
    picture = QImage();
    if (frame.isValid()) {
        if (!adjusted)
            ApplyAdjustments(image);
        DrawImageFrame(image);
    }
    return TRUE;
}

BOOL CDVDImage::DrawImageFrame(CxImage& image)
{
    if (!image.IsValid())
        return FALSE;
    QImage& picture = image.GetImage();
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32
        && picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // Nothing to draw: no painter, which would copy a picture still shared.
    if ((m_album ? m_album->GetImageSpriteArray().GetSize() : 0) + m_sprites.GetSize() == 0)
        return TRUE;
    const float factor = float(picture.width()) / 768.0f;
    CTextMacro macro;
    macro.Put_pDVDImage(this);
    macro.Put_nSlideCount(m_album ? m_album->GetDVDImageCount() : 1);
    macro.Put_nSlideIndex(m_album ? std::max(0, m_album->IndexOf(this)) : 0);
    QPainter dc(&picture);
    dc.setRenderHint(QPainter::Antialiasing);
    // Loaders draw on worker threads while the editor may paint the same
    // objects: each is drawn through a private copy, never changed in place.
    auto drawAll = [&](const CDVDImageSpriteArray& sprites) {
        for (int i = 0; i < sprites.GetSize(); ++i) {
            std::unique_ptr<CDVDImageSprite> s(sprites.GetAt(i)->Clone(nullptr));
            s->Set_fFactor(factor);
            if (auto* t = dynamic_cast<CDVDImageText*>(s.get())) {
                QString expanded;
                macro.ConvertNormalOutput(t->Get_strText(), expanded);
                t->Set_strConverterText(expanded);
            }
            s->Draw(dc, QPoint(0, 0), 0);
        }
    };
    if (m_album)
        drawAll(m_album->GetImageSpriteArray());
    drawAll(m_sprites);
    return TRUE;
}

BOOL CDVDImage::CreateBlankImage(const QString& path, COLORREF colour, int w, int h)
{
    return ::CreateBlankImage(path, colour, w, h) ? TRUE : FALSE;
}

BOOL CDVDImage::CalcZoomRect(const QRect& rect, const QSize& picture, QRect& out, int centre)
{
    if (rect.isEmpty() || picture.isEmpty())
        return FALSE;
    const QSize fitted = FitSizeInside(picture, rect.size(), true);
    QPoint topLeft = rect.topLeft();
    if (centre)
        topLeft += QPoint((rect.width() - fitted.width()) / 2, (rect.height() - fitted.height()) / 2);
    out = QRect(topLeft, fitted);
    return TRUE;
}

BOOL CDVDImage::ResizeXImage(const CxImage& source, COLORREF colour, int width, int height,
                             CxImage& dest, double, double, int)
{
    if (!source.IsValid() || width <= 0 || height <= 0)
        return FALSE;
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(toQColor(colour));
    QRect target;
    CalcZoomRect(QRect(0, 0, width, height), source.GetSize(), target, 1);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, source.GetImage());
    }
    return dest.CreateFromQImage(canvas) ? TRUE : FALSE;
}

// --- durations ----------------------------------------------------------

int CDVDImage::Get_nOneDuration() const
{
    if (m_one >= 0)
        return m_one;
    return m_album ? m_album->Get_nOneDuration(-1) : kDefaultOne;
}

int CDVDImage::Get_nTwoDuration() const
{
    if (m_two >= 0)
        return m_two;
    return m_album ? m_album->Get_nTwoDuration(-1) : kDefaultTwo;
}

void CDVDImage::Put_nOneDuration(int seconds)
{
    assign(m_one, int(seconds < 0 ? -1 : seconds));
}

void CDVDImage::Put_nTwoDuration(int seconds)
{
    assign(m_two, int(seconds < 0 ? -1 : seconds));
}

// --- transitions --------------------------------------------------------

void CDVDImage::Set_strTransName(const QString& name)
{
    assign(m_transName, name);
}

int CDVDImage::Get_nTransID() const
{
    return GetTransID(m_transName, 0);
}

void CDVDImage::AddTransID2Cache(const QString& name, int iconCell)
{
    withCache([&](TransitionCache& c) {
        c.names.append(name);
        c.icons.append(iconCell);
    });
}

void CDVDImage::ClearTransIDCache()
{
    withCache([&](TransitionCache& c) {
        c.names.clear();
        c.icons.clear();
    });
}

int CDVDImage::GetTransID(const QString& name, int strict)
{
    return withCache([&](TransitionCache& c) {
        const int id = findName(c.names, name);
        if (id >= 0)
            return id;
        return strict ? -1 : 0;
    });
}

QString CDVDImage::GetTransName(int id)
{
    return withCache([&](TransitionCache& c) {
        return (id >= 0 && id < c.names.size()) ? c.names.at(id) : QString();
    });
}

int CDVDImage::GetTransIDCount()
{
    return withCache([&](TransitionCache& c) { return int(c.names.size()); });
}

void CDVDImage::SetTransitionSubset(const CStringArray& names)
{
    withCache([&](TransitionCache& c) { c.subset = names; });
}

CStringArray CDVDImage::GetTransitionSubset()
{
    return withCache([&](TransitionCache& c) { return c.subset; });
}

void CDVDImage::SetNoTransitionName(const QString& name)
{
    withCache([&](TransitionCache& c) { c.noTransition = name; });
}

QString CDVDImage::GetNoTransitionName()
{
    return withCache([&](TransitionCache& c) {
        if (!c.noTransition.isEmpty())
            return c.noTransition;
        return c.names.isEmpty() ? QString() : c.names.first();
    });
}

void CDVDImage::SetEmptyTransitionSubsetIsValid(BOOL valid)
{
    withCache([&](TransitionCache& c) { c.emptySubsetValid = valid != 0; });
}

BOOL CDVDImage::GetEmptyTransitionSubsetIsValid()
{
    return withCache([&](TransitionCache& c) { return c.emptySubsetValid ? TRUE : FALSE; });
}

QString CDVDImage::PickRandomTransitionName(bool fromSubset)
{
    return withCache([&](TransitionCache& c) {
        if (c.names.isEmpty())
            return QString();
        QStringList pool;
        if (fromSubset && !c.subset.isEmpty()) {
            pool = c.subset;
        } else if (fromSubset && c.emptySubsetValid) {
            return c.noTransition.isEmpty() ? c.names.first() : c.noTransition;
        } else {
            pool = c.names.mid(1);
            if (pool.isEmpty())
                pool = c.names;
        }
        return pool.at(int(QRandomGenerator::global()->bounded(quint32(pool.size()))));
    });
}

// --- pan and zoom, adjustments ------------------------------------------

void CDVDImage::Set_nPanZoom(int index, const _tagPhotoPanZoomSaveParam* param)
{
    std::optional<_tagPhotoPanZoomSaveParam> p;
    if (param)
        p = *param;
    if (m_panZoom == index && m_panZoomParam == p)
        return;
    m_panZoom = index;
    m_panZoomParam = p;
    MarkChanged();
}

const _tagPhotoPanZoomSaveParam* CDVDImage::GetpPhotoPanZoomSaveParam() const
{
    return m_panZoomParam ? &*m_panZoomParam : nullptr;
}

const _tagPhotoIntensityParam* CDVDImage::Get_pPhotoIntensityParam() const
{
    return m_intensity ? &*m_intensity : nullptr;
}

void CDVDImage::Set_pPhotoIntensityParam(const _tagPhotoIntensityParam* param)
{
    std::optional<_tagPhotoIntensityParam> p;
    if (param && !param->IsDefaultValue())
        p = *param;
    assign(m_intensity, p);
}

void CDVDImage::Set_bAutoAdjustExposure(BOOL on)
{
    assign(m_autoExposure, BOOL(on ? TRUE : FALSE));
}

BOOL CDVDImage::ToggleAutoAdjustExposure(CxImage&)
{
    Set_bAutoAdjustExposure(!m_autoExposure);
    return m_autoExposure;
}

// --- caption, annotation, objects -----------------------------------------

void CDVDImage::Set_strSubtitle(const QString& text)
{
    assign(m_caption, text);
}

QString CDVDImage::Get_strSubtitle(const CxImage*) const
{
    if (m_caption.isEmpty())
        return QString();
    CTextMacro macro;
    macro.Put_pDVDImage(this);
    macro.Put_nSlideCount(m_album ? m_album->GetDVDImageCount() : 1);
    macro.Put_nSlideIndex(m_album ? std::max(0, m_album->IndexOf(this)) : 0);
    QString out;
    macro.ConvertNormalOutput(m_caption, out);
    return out;
}

QString CDVDImage::Get_strLabel() const
{
    const QString caption = Get_strSubtitle();
    if (!caption.trimmed().isEmpty())
        return caption;
    return QFileInfo(m_path).completeBaseName();
}

const _AUDIO_SOURCE* CDVDImage::Get_pAnnotation() const
{
    return m_annotation ? &*m_annotation : nullptr;
}

void CDVDImage::SetAnnotation(const _AUDIO_SOURCE* annotation)
{
    std::optional<_AUDIO_SOURCE> a;
    if (annotation)
        a = *annotation;
    assign(m_annotation, a);
}

BOOL CDVDImage::HasSprites() const
{
    if (m_sprites.GetSize() > 0)
        return TRUE;
    return (m_album && m_album->GetImageSpriteArray().GetSize() > 0) ? TRUE : FALSE;
}

// --- CTextMacro ---------------------------------------------------------

QString CTextMacro::GetMacroString(int index)
{
    static const char* const kMacros[] = {"$[F]", "$[f]", "$[e]", "$[t]", "$[T]",
                                          "$[P]", "$[p]", "$[o]", "$[D]"};
    if (index < 0 || index >= GetMacroCount())
        return QString();
    return QString::fromLatin1(kMacros[index]);
}

namespace {
std::function<QDate()>& macroClock()
{
    static std::function<QDate()> clock;
    return clock;
}
} // namespace

void CTextMacro::SetClock(std::function<QDate()> clock)
{
    macroClock() = std::move(clock);
}

BOOL CTextMacro::ConvertNormalOutput(const QString& text, QString& result) const
{
    result.clear();
    result.reserve(text.size());
    BOOL expanded = FALSE;
    const QString path = m_photo ? m_photo->Get_strPathName() : QString();
    const QFileInfo fi(path);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('$') && i + 3 < text.size() && text.at(i + 1) == QLatin1Char('[')
            && text.at(i + 3) == QLatin1Char(']')) {
            const QChar code = text.at(i + 2);
            QString value;
            bool known = true;
            switch (code.toLatin1()) {
            case 'F': value = fi.fileName(); break;
            case 'f': value = fi.completeBaseName(); break;
            case 'e': value = fi.suffix(); break;
            case 't': value = m_photo ? m_photo->Get_strPhotoDateTime(0).left(10) : QString(); break;
            case 'T': value = (macroClock() ? macroClock()() : QDate::currentDate()).toString(Qt::ISODate); break;
            case 'P': value = QString::number(m_count); break;
            case 'p': value = QString::number(m_index + 1); break;
            case 'o': value = path.isEmpty() ? QString() : fi.absoluteDir().dirName(); break;
            case 'D': value = path; break;
            default: known = false; break;
            }
            if (known) {
                result += value;
                i += 3;
                expanded = TRUE;
                continue;
            }
        }
        result += text.at(i);
    }
    return expanded;
}
