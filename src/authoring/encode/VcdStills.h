#pragma once
// The stills of a Video CD photo album: every photo becomes one segment, a
// high-resolution still (704 wide) and a normal one (352 wide) multiplexed
// into "menu_NN_pic_KK.mpg" (album NN, photo KK) in the project's work
// folder, which the disc layout adds as the photo's segment play item. The
// still files themselves ("temp_KK_d.m1v", "temp_KK_x.m1v") carry only the
// photo number: each album overwrites the previous album's.
//
// Each photo is loaded at the picture size of the TV aspect correction,
// fitted on the album's background colour; the high-resolution still is
// smoothed when the anti-flicker switch is on and shrunk to the TV-safe area
// when cropping is on. A still larger than its buffer is aimed lower, then
// made again from a coarser picture until it fits, so every photo gives a still, a photo of
// fine noise and a single pixel alike. Progress: one WM_ENCODE_FRAMES_DONE
// per still. The photos are made side by side, one a processor (each photo's
// stills and segment one after another).

#include "mediaplatform/encoding/VcdStillTools.h"
#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class CDVDAlbumImage;
namespace qfu {
class ManualResetEvent;
}

struct VcdStillContext {
    qfu::ManualResetEvent* cancel = nullptr;
    CPostTarget notify;
    // Filled on failure (empty after a cancel).
    QString failure;
    bool cancelled = false;
};

// The size a photo is loaded at for a high-resolution still, and the MPEG
// aspect code of the stills, for the options' aspect correction.
QSize VcdStillPictureSize(int correction, bool pal);
int VcdStillAspectCode(int correction);
// The high-resolution still's picture size after step "crop": the TV-safe
// share of a 704-wide frame (ratio outside 0..25 counts as 10), or the whole
// frame without cropping.
QSize VcdStillCropSize(bool crop, int ratio, bool pal);
// Smooths a picture in place with a mean filter whose size grows with the
// picture (3, 5 or 7 pixels), the border repeated.
void BoxFilterStill(QImage& image);
// One yuv4mpeg frame of width x height with picture centred on background.
QByteArray MakeStillFrame(const QImage& picture, int width, int height, bool pal, COLORREF background);

// The picture with its detail reduced for the step-th try of a still that
// came out larger than its buffer: shrunk to 1/2^step and scaled back; step 0
// is the picture itself.
QImage CoarserStillPicture(const QImage& picture, int step);

// Encodes picture into a still of kind at output (a width x height frame,
// the picture centred on background), aimed lower and then made again from
// coarser pictures until it fits the kind's still buffer: mplex refuses a
// larger one as an illegal still. False on failure (why says what; no output is left) or on cancel.
// what names the picture in the log.
bool EncodeFittingStill(const QImage& picture, vcdstill::StillKind kind, int width, int height, bool pal,
                        COLORREF background, int aspectCode, const QString& output, const QString& what,
                        VcdStillContext& ctx, QString* why);

QString VcdStillSegmentPath(const QString& workFolder, int albumNumber, int photoNumber);

// 1 when every photo's segment was made (also for an album without photos),
// 0 when a still failed, the run was cancelled, or a segment stayed empty.
int EncodeVcdStillAlbum(int albumIndex, CDVDAlbumImage* album, VcdStillContext& context);
