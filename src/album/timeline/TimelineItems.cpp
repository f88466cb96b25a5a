#include "album/timeline/TimelineItems.h"

#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineDialogs.h"
#include "controls/DrawHelpers.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"

#include <QFileInfo>
#include <QPainter>

namespace {

const QColor kBlue(0x00, 0x00, 0xFA);
const QColor kRed(0xFA, 0x00, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kSpotFrame(0x00, 0xFA, 0xFA);
const QColor kMusicSelectedText(0xFA, 0xFA, 0xFA);
const QColor kMusicText(0x00, 0x48, 0x91);

QFont itemFont(int pixelHeight)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelHeight);
    return f;
}

void drawCell(QPainter& dc, const QList<QImage>& cells, int cell, const QRect& r)
{
    if (cell >= 0 && cell < cells.size() && !cells[cell].isNull())
        dc.drawImage(r, cells[cell]);
}

void frameSpot(QPainter& dc, const QRect& spot)
{
    dc.save();
    dc.setPen(QPen(kSpotFrame, 1));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(spot.adjusted(0, 0, -1, -1));
    dc.restore();
}

void drawSeconds(QPainter& dc, const QColor& colour, int x, int top, int seconds)
{
    dc.setPen(colour);
    dc.setFont(itemFont(11));
    dc.drawText(QPoint(x, top + QFontMetrics(dc.font()).ascent()), QStringLiteral("%1\"").arg(seconds));
}

// The page shows the new durations after a dialog changed the picture.
void afterDialog(CTimelineCtrl* owner)
{
    if (!owner)
        return;
    owner->update();
    emit owner->durationsChanged();
}

} // namespace

// --- base -------------------------------------------------------------------

void CTimelineItem::Offset(int dx)
{
    displayRect = rect.translated(dx, 0);
}

BOOL CTimelineItem::HitTest(QPoint pt)
{
    hot = displayRect.contains(pt);
    return hot;
}

// --- title and credits --------------------------------------------------------

void CTLTitleItem::Offset(int dx)
{
    displayRect = rect.translated(dx, 0).adjusted(5, 15, -5, -15);
}

void CTLTitleItem::Draw(QPainter& dc, int)
{
    if (owner)
        drawCell(dc, IsCredit() ? owner->creditImages : owner->titleImages, StateCell(), displayRect);
    drawSeconds(dc, kBlue, displayRect.left() + displayRect.width() / 2 - 5, displayRect.bottom() + 1 - 20,
                durationMs / 1000);
}

void CTLTitleItem::Select(BOOL select)
{
    CTimelineItem::Select(select);
    if (!select || !owner)
        return;
    if (CDVDAlbumImage* album = owner->Album()) {
        album->Set_pCurrentImage(nullptr);
        album->Set_bTitleSelected(TRUE);
        album->Set_bCreditSelected(FALSE);
    }
}

void CTLCreditItem::Select(BOOL select)
{
    CTimelineItem::Select(select);
    if (!select || !owner)
        return;
    if (CDVDAlbumImage* album = owner->Album()) {
        album->Set_pCurrentImage(nullptr);
        album->Set_bTitleSelected(FALSE);
        album->Set_bCreditSelected(TRUE);
    }
}

// --- transition ----------------------------------------------------------------

CTLTransitionItem::CTLTransitionItem(CDVDImage* picture, CTimelineCtrl* owner)
    : CTimelineItem(owner)
    , picture(picture)
    , transId(picture ? picture->Get_nTransID() : 0)
{
}

int CTLTransitionItem::GetDuration() const
{
    return picture ? picture->Get_nOneDuration() * 1000 : 0;
}

void CTLTransitionItem::Offset(int dx)
{
    displayRect = rect.translated(dx, 0).adjusted(5, 25, -5, -25);
}

BOOL CTLTransitionItem::HitTest(QPoint pt)
{
    CTimelineItem::HitTest(pt);
    spotHot = hot && SpotRect().translated(displayRect.topLeft()).contains(pt);
    return hot;
}

void CTLTransitionItem::Draw(QPainter& dc, int)
{
    if (!owner)
        return;
    drawCell(dc, owner->transitionImages, StateCell(), displayRect);
    if (picture)
        transId = picture->Get_nTransID();
    if (transId >= 0 && transId < owner->transitionIcons.size())
        dc.drawImage(QRect(displayRect.left() + 5, displayRect.top() + 3, 40, 30), owner->transitionIcons[transId]);
    const QRect spot = SpotRect().translated(displayRect.topLeft());
    if (spotHot)
        frameSpot(dc, spot);
    const bool own = picture && picture->Get_nOneDurationOwn() != -1;
    drawSeconds(dc, own ? kRed : kBlue, spot.left() + spot.width() / 2 - 5, spot.top(), GetDuration() / 1000);
}

void CTLTransitionItem::Select(BOOL select)
{
    CTimelineItem::Select(select);
    if (!select || !picture)
        return;
    if (CDVDAlbumImage* album = picture->Get_pAlbum()) {
        album->Set_pCurrentImage(picture);
        album->Set_bFirstTransActive(TRUE);
        album->Set_bTitleSelected(FALSE);
        album->Set_bCreditSelected(FALSE);
    }
}

void CTLTransitionItem::SetTransition(int id, const QString& name)
{
    transId = id;
    if (picture) {
        picture->Set_strTransName(name);
        transId = picture->Get_nTransID();
    }
}

void CTLTransitionItem::PreviewInPage()
{
    if (!owner)
        return;
    if (picture)
        transId = picture->Get_nTransID();
    emit owner->previewTransition(transId);
}

void CTLTransitionItem::OpenOptions()
{
    if (picture && TimelineDialogs().RunTransitionOptions(picture, nullptr) != 0)
        afterDialog(owner);
}

void CTLTransitionItem::Click(const QPoint&)
{
    if (spotHot) {
        spotHot = FALSE;
        OpenOptions();
    } else {
        PreviewInPage();
    }
}

void CTLTransitionItem::DoubleClick()
{
    OpenOptions();
}

// --- photo --------------------------------------------------------------------------

int CTLPhotoItem::GetDuration() const
{
    return picture ? picture->Get_nTwoDuration() * 1000 : 0;
}

BOOL CTLPhotoItem::HitTest(QPoint pt)
{
    CTimelineItem::HitTest(pt);
    durationSpotHot = hot && DurationSpotRect().translated(displayRect.topLeft()).contains(pt);
    soundSpotHot = hot && SoundSpotRect().translated(displayRect.topLeft()).contains(pt);
    return hot;
}

void CTLPhotoItem::Draw(QPainter& dc, int startMs)
{
    if (!owner)
        return;
    drawCell(dc, owner->photoImages, StateCell(), displayRect);
    const QRect durationSpot = DurationSpotRect().translated(displayRect.topLeft());
    const QRect soundSpot = SoundSpotRect().translated(displayRect.topLeft());
    if (soundSpotHot)
        frameSpot(dc, soundSpot);
    else if (durationSpotHot)
        frameSpot(dc, durationSpot);
    if (picture && picture->Get_pAnnotation() && !owner->annotationMark.isNull())
        dc.drawImage(QPoint(soundSpot.left() + 8, soundSpot.top() + 1), owner->annotationMark);
    dc.setFont(itemFont(11));
    const int ascent = QFontMetrics(dc.font()).ascent();
    dc.setPen(kBlue);
    dc.drawText(QPoint(displayRect.left() + 10, displayRect.top() + 3 + ascent), QString::number(number + 1));
    const bool own = picture && picture->Get_nTwoDurationOwn() != -1;
    drawSeconds(dc, own ? kRed : kBlue, durationSpot.left() + 10, durationSpot.top() + 2, GetDuration() / 1000);
    QString clock;
    FormatMillisecondsClock(startMs, &clock);
    dc.setPen(kGrey);
    const int w = QFontMetrics(dc.font()).horizontalAdvance(clock);
    dc.drawText(QPoint(displayRect.right() + 1 - w - 10, displayRect.top() + 3 + ascent), clock);
    if (picture)
        picture->DrawThumbnail(dc, QRect(QPoint(displayRect.left() + 10, displayRect.top() + 15),
                                         QPoint(displayRect.left() + 89, displayRect.top() + 74)),
                               QPoint(0, 0), QSize(80, 60), 1, 1);
}

void CTLPhotoItem::Select(BOOL select)
{
    CTimelineItem::Select(select);
    if (!select || !picture)
        return;
    if (CDVDAlbumImage* album = picture->Get_pAlbum()) {
        album->Set_pCurrentImage(picture);
        album->Set_bFirstTransActive(FALSE);
        album->Set_bTitleSelected(FALSE);
        album->Set_bCreditSelected(FALSE);
    }
}

void CTLPhotoItem::OpenOptions()
{
    if (picture && TimelineDialogs().RunPhotoOptions(picture, nullptr) == IDOK)
        afterDialog(owner);
}

void CTLPhotoItem::Click(const QPoint&)
{
    // One click opens the dialog once, whichever spot it hit.
    if (soundSpotHot) {
        soundSpotHot = FALSE;
        durationSpotHot = FALSE;
        OpenOptions();
    } else if (durationSpotHot) {
        durationSpotHot = FALSE;
        OpenOptions();
    }
}

void CTLPhotoItem::DoubleClick()
{
    if (!picture)
        return;
    CDVDImage* last = TimelineDialogs().RunPhotoConfig(picture, owner);
    if (!last)
        return;
    afterDialog(owner);
    if (CDVDAlbumImage* album = picture->Get_pAlbum()) {
        album->Set_pCurrentImage(last);
        album->Set_bFirstTransActive(TRUE);
    }
}

// --- music --------------------------------------------------------------------------

int CTLMusicItem::GetDuration() const
{
    return source ? source->nEnd - source->nStart : 0;
}

void CTLMusicItem::Offset(int dx)
{
    displayRect = rect.translated(dx, 5);
}

void CTLMusicItem::Draw(QPainter& dc, int)
{
    if (!owner || owner->musicImages.size() < 6)
        return;
    const int base = selected ? 0 : 3;
    const QImage& left = owner->musicImages[base];
    const QImage& middle = owner->musicImages[base + 1];
    const QImage& right = owner->musicImages[base + 2];
    if (middle.isNull())
        return;
    const QRect r = displayRect;
    if (r.width() > 18) {
        dc.drawImage(QRect(r.left(), r.top(), 9, r.height()), left);
        dc.drawImage(QRect(r.left() + 9, r.top(), r.width() - 18, r.height()), middle);
        dc.drawImage(QRect(r.right() + 1 - 9, r.top(), 9, r.height()), right);
    } else {
        dc.drawImage(r, middle);
    }
    if (!source)
        return;
    QString from;
    QString to;
    FormatMillisecondsClock(source->nTimeInTrack, &from);
    FormatMillisecondsClock(source->nTimeInTrack + source->nEnd - source->nStart, &to);
    const QString label = QStringLiteral("%1 - %2 (%3)").arg(from, to, QFileInfo(source->strPathName).fileName());
    dc.setFont(itemFont(13));
    dc.setPen(selected ? kMusicSelectedText : kMusicText);
    const QRect shown = r.intersected(owner->ClientRect());
    const QRect box = shown.isEmpty() ? r : shown;
    const QString text = QFontMetrics(dc.font()).elidedText(label, Qt::ElideRight, box.width());
    dc.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}
