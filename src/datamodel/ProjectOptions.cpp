#include "datamodel/ProjectOptions.h"

#include <cstring>

namespace qfu::options {

_PROJECT_OPTIONS_DATA defaults()
{
    _PROJECT_OPTIONS_DATA d;
    std::memset(&d, 0, sizeof d);
    d.bPAL = 1;
    d.nCropRatio = 5;
    d.nCorrection = 1; // 4:3
    d.bAntiFlicker = 1;
    SetOptionsText(d.szVolumeLabel, QStringLiteral("MY_SLIDESHOW"));
    d.bJoliet = 1;
    d.nCopies = 1;
    d.nSimulateWriting = 1; // write only
    d.bBurnProof = 1;
    d.bOutputBurnDVD = 1;
    d.bShowMenuTitle = 1;
    d.bShowAlbumTitle = 1;
    d.bShowAlbumIndex = 1;
    d.bShowAlbumThumbnail = 1;
    d.bShowPageIndex = 1;
    d.nMenuDuration = 30;
    d.bUseDVDMenu = 1;
    // Intermediate files are kept so that unchanged albums need no new encode.
    d.bDeleteTempFiles = 0;
    return d;
}

#define QFU_INT(f) {#f, offsetof(_PROJECT_OPTIONS_DATA, f), sizeof(std::int32_t), false}
#define QFU_TEXT(f) {#f, offsetof(_PROJECT_OPTIONS_DATA, f), sizeof(_PROJECT_OPTIONS_DATA::f), true}

static const FieldInfo kFields[] = {
    QFU_INT(bPAL), QFU_INT(bCropEnable), QFU_INT(nCropRatio), QFU_INT(nCorrection),
    QFU_INT(bAntiFlicker), QFU_INT(nPhotoScaleMode), QFU_TEXT(szVolumeLabel),
    QFU_TEXT(szPublisher), QFU_TEXT(szCopyright), QFU_INT(bJoliet), QFU_INT(bSaveOriginalImages),
    QFU_INT(bExtraFiles), QFU_INT(nWriteSpeed), QFU_INT(nCopies), QFU_INT(nSimulateWriting),
    QFU_INT(bBurnProof), QFU_INT(nDriverMode), QFU_INT(bShutdownWhenDone),
    QFU_INT(bOutputBurnDVD), QFU_INT(bCreateImageFile), QFU_TEXT(szImageFile),
    QFU_INT(nCdWritingMode), QFU_INT(bGrayMenuImages), QFU_INT(bShowMenuTitle),
    QFU_INT(bShowAlbumTitle), QFU_INT(bShowAlbumIndex), QFU_INT(bShowAlbumThumbnail),
    QFU_INT(bShowPageIndex), QFU_INT(bFixedMenuDuration), QFU_INT(nMenuDuration),
    QFU_INT(bUseDVDMenu), QFU_INT(nPlaybackMode), QFU_INT(bPlaySlideshowAfterPlayingMenu),
    QFU_INT(bDeleteTempFiles),
};

#undef QFU_INT
#undef QFU_TEXT

const FieldInfo* fields(std::size_t* count)
{
    *count = sizeof kFields / sizeof kFields[0];
    return kFields;
}

} // namespace qfu::options

bool SetOptionsText(char* field, std::size_t fieldSize, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (std::size_t(utf8.size()) + 1 > fieldSize)
        return false;
    std::memset(field, 0, fieldSize);
    std::memcpy(field, utf8.constData(), std::size_t(utf8.size()));
    return true;
}

QString GetOptionsText(const char* field, std::size_t fieldSize)
{
    std::size_t n = 0;
    while (n < fieldSize && field[n] != 0)
        ++n;
    return QString::fromUtf8(field, qsizetype(n));
}
