// The canvas's display, geometry, selection, moving and resizing.

#include "album/photoconfig/PhotoEditCanvas.h"

#include "album/photoconfig/InplaceEdit.h"
#include "album/photoconfig/PhotoEditShared.h"
#include "app/core/Globals.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kMinTextSize = 8;
constexpr int kMaxTextSize = 180;
constexpr int kMinSide = 10;

QColor fromRef(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

CPhotoEditCanvas::CPhotoEditCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    _DVDImageTextFont defaults;
    CDVDImageText::SetDefaultTextFontData(defaults);
    CDVDImageText::FillLogFont(defaults, m_font, 1.0f);
}

CPhotoEditCanvas::~CPhotoEditCanvas()
{
    destroyEdit();
}

CDVDProject* CPhotoEditCanvas::Project() const
{
    return m_album ? m_album->GetProject() : nullptr;
}

// --- geometry ---------------------------------------------------------------------

QRect CPhotoEditCanvas::FrameRect() const
{
    const QRect client = rect().adjusted(1, 1, -1, -1);
    if (client.isEmpty())
        return client;
    const bool wide = PhotoEditWideProject(m_album);
    int w = int(client.height() * (wide ? 16.0 / 9.0 : 4.0 / 3.0));
    int h = client.height();
    if (w > client.width()) {
        w = client.width();
        h = int(w * (wide ? 0.5625 : 0.75));
    }
    return QRect(client.left() + (client.width() - w) / 2, client.top() + (client.height() - h) / 2, w, h);
}

QPoint CPhotoEditCanvas::ToReference(const QPoint& canvas) const
{
    const float f = m_factor > 0 ? m_factor : 1.0f;
    return QPoint(int(canvas.x() / f + 0.5f), int(canvas.y() / f + 0.5f));
}

QSize CPhotoEditCanvas::ToReference(const QSize& canvas) const
{
    const QPoint p = ToReference(QPoint(canvas.width(), canvas.height()));
    return QSize(p.x(), p.y());
}

void CPhotoEditCanvas::updateGeometryFactor()
{
    const QRect frame = FrameRect();
    const float factor = frame.width() > 0 ? float(frame.width()) / 768.0f : 1.0f;
    if (std::abs(factor - m_factor) > 0.0001f) {
        m_factor = factor;
        if (m_scale)
            *m_scale = factor;
        rebuildFont();
    } else if (m_scale) {
        *m_scale = m_factor;
    }
    m_origin = frame.topLeft();
}

void CPhotoEditCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateGeometryFactor();
    if (m_photo)
        loadImage();
}

// --- the photo --------------------------------------------------------------------

void CPhotoEditCanvas::SetImage(CDVDImage* photo)
{
    if (photo == m_photo)
        return;
    m_photo = photo;
    const _tagPhotoIntensityParam* p = photo ? photo->Get_pPhotoIntensityParam() : nullptr;
    m_intensity = p ? *p : _tagPhotoIntensityParam();
    if (photo) {
        m_selected = nullptr;
        m_tracking = false;
        loadImage();
    }
    update();
}

BOOL CPhotoEditCanvas::ReloadImage()
{
    if (!m_photo)
        return FALSE;
    loadImage();
    return TRUE;
}

void CPhotoEditCanvas::loadImage()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_working.Destroy();
    // The bare picture; adjustments and objects are drawn here, live.
    m_photo->LoadToCxImage(m_working, nullptr, 0, 0);
    const QRect frame = FrameRect();
    if (m_working.IsValid() && !frame.isEmpty()) {
        QRect placement;
        CDVDImage::CalcZoomRect(frame, m_working.GetSize(), placement, 0);
        int w = placement.width(), h = placement.height();
        // A portrait picture keeps enough pixels for a later quarter turn.
        if (w < h && w > 0) {
            const int oldW = w;
            w = h;
            h = h * h / oldW;
        }
        if (w > 0 && h > 0)
            m_working.Resample(w, h, 1);
    }
    m_unadjusted = m_working;
    const _tagPhotoIntensityParam* p = m_photo->Get_pPhotoIntensityParam();
    if (p)
        CDVDImage::PerformIntensity(m_working, *p, m_working);
    if (m_photo->Get_bAutoAdjustExposure())
        CDVDImage::UpdateAutoAdjustImage(m_working);
    QApplication::restoreOverrideCursor();
    update();
}

LRESULT CPhotoEditCanvas::SetIntensity(CDVDImage* photo)
{
    if (!photo)
        return 0;
    const _tagPhotoIntensityParam* p = photo->Get_pPhotoIntensityParam();
    const _tagPhotoIntensityParam now = p ? *p : _tagPhotoIntensityParam();
    if (now == m_intensity)
        return 0;
    CDVDImage::PerformIntensity(m_unadjusted, now, m_working);
    if (photo->Get_bAutoAdjustExposure())
        CDVDImage::UpdateAutoAdjustImage(m_working);
    m_intensity = now;
    update();
    return 0;
}

void CPhotoEditCanvas::Rotate(int degrees)
{
    for (CxImage* image : {&m_working, &m_unadjusted}) {
        if (degrees == 90)
            image->RotateRight();
        else if (degrees == 180)
            image->Rotate180();
        else if (degrees == 270)
            image->RotateLeft();
    }
    update();
}

void CPhotoEditCanvas::ToggleAutoExposure()
{
    if (!m_photo)
        return;
    m_photo->ToggleAutoAdjustExposure(m_working);
    // The working image follows the flag: the adjustments on the unadjusted copy.
    CDVDImage::PerformIntensity(m_unadjusted, m_intensity, m_working);
    if (m_photo->Get_bAutoAdjustExposure())
        CDVDImage::UpdateAutoAdjustImage(m_working);
    update();
}

// --- painting ---------------------------------------------------------------------

void CPhotoEditCanvas::expandMacros(CDVDImageText* text) const
{
    CTextMacro macro;
    macro.Put_pDVDImage(m_photo);
    macro.Put_pXImage(&m_working);
    macro.Put_nSlideCount(m_slideCount > 0 ? m_slideCount : (m_album ? m_album->GetDVDImageCount() : 0));
    macro.Put_nSlideIndex(m_slideIndex);
    QString out;
    macro.ConvertNormalOutput(text->Get_strText(), out);
    text->Set_strConverterText(out);
}

void CPhotoEditCanvas::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const QRect client = rect();
    dc.setPen(QColor(0x60, 0x60, 0x60));
    dc.drawLine(client.topLeft(), client.topRight());
    dc.drawLine(client.topLeft(), client.bottomLeft());
    dc.setPen(Qt::white);
    dc.drawLine(client.bottomLeft(), client.bottomRight());
    dc.drawLine(client.topRight(), client.bottomRight());
    dc.fillRect(client.adjusted(1, 1, -1, -1), QColor(0xDE, 0xDE, 0xDE));
    if (m_photo) {
        const QRect frame = FrameRect();
        dc.fillRect(frame, fromRef(m_album ? m_album->Get_clrBackground() : 0));
        if (m_working.IsValid()) {
            dc.save();
            dc.setClipRect(frame);
            dc.setRenderHint(QPainter::SmoothPixmapTransform);
            const CDVDProject* project = Project();
            const bool fill = project && project->Get_nPhotoScaleMode() == 1
                              && m_photo->Get_nImageType() == CDVDImage::TypePhoto;
            QRect placement;
            if (fill) {
                // As the outputs show it: the picture covers the frame.
                const QSize s = m_working.GetSize().scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
                placement = QRect(QPoint(frame.center().x() - s.width() / 2, frame.center().y() - s.height() / 2), s);
            } else {
                CDVDImage::CalcZoomRect(frame, m_working.GetSize(), placement, 1);
            }
            dc.drawImage(placement, m_working.GetImage());
            dc.restore();
        }
        updateGeometryFactor();
        dc.setRenderHint(QPainter::Antialiasing);
        auto drawArray = [&](CDVDImageSpriteArray& array) {
            for (int i = 0; i < array.GetSize(); ++i) {
                CDVDImageSprite* s = array.GetAt(i);
                s->Set_fFactor(m_factor);
                if (auto* t = dynamic_cast<CDVDImageText*>(s)) {
                    expandMacros(t);
                    t->SetTextSize();
                }
                int state = 0;
                if (s == m_selected) {
                    if (!m_tracking)
                        state = IsEditing() ? -1 : 1;
                    else
                        state = m_handle == -1 ? 0 : (m_handle > 0 ? 2 : -1);
                }
                if (state >= 0)
                    s->Draw(dc, m_origin, state);
            }
        };
        if (m_album)
            drawArray(m_album->GetImageSpriteArray());
        drawArray(m_photo->GetImageSpriteArray());
    }
    if (IsEditing())
        m_edit->DrawFrame(dc);
}

// --- hit testing and the mouse ------------------------------------------------

CDVDImageSprite* CPhotoEditCanvas::hitObject(const QPoint& point, int* code, bool bodyOnly) const
{
    if (!m_photo)
        return nullptr;
    auto search = [&](const CDVDImageSpriteArray& array) -> CDVDImageSprite* {
        for (int i = array.GetSize() - 1; i >= 0; --i) {
            CDVDImageSprite* s = array.GetAt(i);
            if (bodyOnly) {
                if (s->HiTest(point - m_origin))
                    return s;
                continue;
            }
            const int c = s->HitTest(m_origin, point, s == m_selected);
            if (c != 0) {
                if (code)
                    *code = c;
                return s;
            }
        }
        return nullptr;
    };
    if (CDVDImageSprite* s = search(m_photo->GetImageSpriteArray()))
        return s;
    return m_album ? search(m_album->GetImageSpriteArray()) : nullptr;
}

void CPhotoEditCanvas::announceFont(CDVDImageSprite* sprite)
{
    auto* text = dynamic_cast<CDVDImageText*>(sprite);
    if (!text || !m_textFont)
        return;
    *m_textFont = text->GetDVDImageTextFont();
    if (m_onTextFont)
        QMetaObject::invokeMethod(this, [this] { if (m_onTextFont) m_onTextFont(); }, Qt::QueuedConnection);
}

void CPhotoEditCanvas::SelectObject(CDVDImageSprite* sprite)
{
    m_selected = sprite;
    update();
}

void CPhotoEditCanvas::mousePressEvent(QMouseEvent* event)
{
    m_handle = 0;
    // A press beside an open edit commits it on release; until then the
    // keys stay with the edit.
    if (IsEditing())
        return;
    setFocus();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (!m_photo || !m_album)
            return;
        int code = 0;
        CDVDImageSprite* hit = hitObject(point, &code, false);
        m_selected = hit;
        if (hit)
            announceFont(hit);
        update();
        return;
    }
    if (event->button() != Qt::LeftButton || !m_photo || !m_album)
        return;
    m_tracking = false;
    int code = 0;
    CDVDImageSprite* hit = hitObject(point, &code, false);
    if (hit) {
        m_handle = code;
        const QSize size = hit->Get_szSize();
        if (size.width() != 0 && size.height() != 0) {
            m_widthToHeight = float(size.width()) / float(size.height());
            m_heightToWidth = float(size.height()) / float(size.width());
        } else {
            m_widthToHeight = m_heightToWidth = 1.0f;
        }
        m_tracking = true;
        m_selected = hit;
        m_press = point - m_origin;
        const QPoint grab = m_press - hit->Get_ptPosition();
        m_grab = QSize(grab.x(), grab.y());
        announceFont(hit);
        m_clickOnObject = true;
        m_pressAt = point;
        grabMouse();
        update();
    } else if (m_selected) {
        m_selected = nullptr;
        update();
    }
}

void CPhotoEditCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (IsEditing() || !m_photo || !m_album)
        return;
    const QPoint point = event->position().toPoint();
    if (m_clickOnObject && (point - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
        m_clickOnObject = false;
    if (m_tracking && m_selected && m_handle != 0) {
        setCursor(Qt::CursorShape(m_selected->GetHandleCursor(m_handle)));
        if (m_handle == -1) {
            m_selected->Set_ptPosition(ToReference(point - m_origin - QPoint(m_grab.width(), m_grab.height())));
        } else if (auto* text = dynamic_cast<CDVDImageText*>(m_selected)) {
            resizeText(text, point);
        } else {
            resizePicture(m_selected, point);
        }
        update();
        return;
    }
    if (!m_tracking) {
        int code = 0;
        if (CDVDImageSprite* hit = hitObject(point, &code, false)) {
            setCursor(Qt::CursorShape(hit->GetHandleCursor(code)));
            return;
        }
        unsetCursor();
    }
}

void CPhotoEditCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    m_handle = 0;
    // The second press of a double click grabs the object under it before
    // the double click opens the edit; the grab ends here in every case.
    if (m_tracking) {
        releaseMouse();
        m_tracking = false;
        update();
    }
    if (m_clickOnObject && m_selected && !IsEditing())
        QMetaObject::invokeMethod(this, [this] { emit objectSelected(); }, Qt::QueuedConnection);
    m_clickOnObject = false;
    if (IsEditing()) {
        if (m_releaseOpensEdit) {
            // The release that ends the double click which opened the edit:
            // the edit keeps the keys and stays open.
            m_releaseOpensEdit = false;
            m_edit->setFocus();
            return;
        }
        if (!m_edit->FrameRect().contains(event->position().toPoint())) {
            CommitInplaceEdit();
            setFocus();
        }
        return;
    }
    m_releaseOpensEdit = false;
    setFocus();
}

void CPhotoEditCanvas::resizeText(CDVDImageText* text, const QPoint& point)
{
    _DVDImageTextFont font = text->GetDVDImageTextFont();
    const int n = std::max(1, int(font.nFontSize));
    const QRect r = text->GetBoundRect(m_origin);
    const double px = double(r.width()) / n, py = double(r.height()) / n;
    // Distance of the pointer beyond the dragged edges (positive: outside).
    double dx = 0, dy = 0;
    bool useX = false, useY = false;
    switch (m_handle) {
    case 1: dx = r.left() - point.x(); dy = r.top() - point.y(); useX = useY = true; break;
    case 2: dy = r.top() - point.y(); useY = true; break;
    case 3: dx = point.x() - r.right(); dy = r.top() - point.y(); useX = useY = true; break;
    case 4: dx = point.x() - r.right(); useX = true; break;
    case 5: dx = point.x() - r.right(); dy = point.y() - r.bottom(); useX = useY = true; break;
    case 6: dy = point.y() - r.bottom(); useY = true; break;
    case 7: dx = r.left() - point.x(); dy = point.y() - r.bottom(); useX = useY = true; break;
    case 8: dx = r.left() - point.x(); useX = true; break;
    default: return;
    }
    const bool stepX = useX && px > 0 && std::abs(dx) / px > 0.5;
    const bool stepY = useY && py > 0 && std::abs(dy) / py > 0.5;
    if (!stepX && !stepY)
        return;
    const bool grow = (useX && dx > 0) || (useY && dy > 0);
    if (grow && font.nFontSize < kMaxTextSize)
        ++font.nFontSize;
    else if (!grow && font.nFontSize > kMinTextSize)
        --font.nFontSize;
    else
        return;
    font.effect.nSize = font.nFontSize;
    text->SetDVDImageTextFont(font);
    text->SetTextSize();
    const QSize s = text->Get_szSize();
    const QRect old = r.translated(-m_origin);
    QPoint pos;
    switch (m_handle) {
    case 1: pos = QPoint(old.right() + 1 - s.width(), old.bottom() + 1 - s.height()); break;
    case 2: pos = QPoint(old.center().x() - s.width() / 2, old.bottom() + 1 - s.height()); break;
    case 3: pos = QPoint(old.left(), old.bottom() + 1 - s.height()); break;
    case 4: pos = QPoint(old.left(), old.center().y() - s.height() / 2); break;
    case 5: pos = old.topLeft(); break;
    case 6: pos = QPoint(old.center().x() - s.width() / 2, old.top()); break;
    case 7: pos = QPoint(old.right() + 1 - s.width(), old.top()); break;
    case 8: pos = QPoint(old.right() + 1 - s.width(), old.center().y() - s.height() / 2); break;
    }
    if (m_handle != 5)
        text->Set_ptPosition(ToReference(pos));
    if (m_textFont) {
        *m_textFont = font;
        announceFont(text);
    }
}

void CPhotoEditCanvas::resizePicture(CDVDImageSprite* sprite, const QPoint& point)
{
    const QRect R = sprite->GetBoundRect(m_origin);
    const QRect F = FrameRect();
    int l = R.left(), t = R.top(), r = R.right() + 1, b = R.bottom() + 1;
    const int fl = F.left(), ft = F.top(), fr = F.right() + 1, fb = F.bottom() + 1;
    switch (m_handle) {
    case 2: t = std::min(point.y(), b - kMinSide); break;
    case 4: r = std::max(point.x(), l + kMinSide); break;
    case 6: b = std::max(point.y(), t + kMinSide); break;
    case 8: l = std::min(point.x(), r - kMinSide); break;
    case 1:
        t = std::min(std::max(point.y(), ft), b - kMinSide);
        r = std::min(r, fr);
        b = std::min(b, fb);
        l = r - int((b - t) * m_widthToHeight);
        break;
    case 3:
        l = std::max(l, fl);
        r = std::max(std::min(point.x(), fr), l + kMinSide);
        t = b - int((r - l) * m_heightToWidth);
        break;
    case 5:
        l = std::max(l, fl);
        t = std::max(t, ft);
        r = std::max(std::min(point.x(), fr), l + kMinSide);
        b = t + int((r - l) * m_heightToWidth);
        break;
    case 7:
        r = std::min(r, fr);
        t = std::max(t, ft);
        l = std::min(std::max(point.x(), fl), r - kMinSide);
        b = t + int((r - l) * m_heightToWidth);
        break;
    default: return;
    }
    if (m_handle % 2 == 0) {
        l = std::max(l, fl);
        t = std::max(t, ft);
        r = std::min(r, fr);
        b = std::min(b, fb);
    }
    const QRect next(QPoint(l, t), QPoint(r - 1, b - 1));
    if (next == R || next.width() <= 0 || next.height() <= 0)
        return;
    sprite->Set_szSize(ToReference(next.size()));
    sprite->Set_ptPosition(ToReference(next.topLeft() - m_origin));
}
