#pragma once
// Small records of the project data model that several classes share: music
// clips, photo adjustments, stored pan-and-zoom positions, text and menu fonts,
// title and credit effect records, album themes. Records whose layout other
// code copies or compares byte by byte keep fixed sizes (static assertions);
// their text fields are zero-terminated UTF-8 (see SetOptionsText).

#include "platform/core/WinTypes.h"
#include "datamodel/ProjectOptions.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

class CDVDProject;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDImage;
class CxImage; // the image class of the media layer (media/CxImage.h)

// An ordered list of texts (file paths, names).
using CStringArray = QStringList;

// One music clip of an album, or the sound annotation of a slide. All times are
// milliseconds. The clip plays [nStart, nEnd) of its file and begins at
// nTimeInTrack on the album's timeline; its trimmed length is nEnd - nStart.
struct _AUDIO_SOURCE {
    QString strPathName;   // the audio file
    int nLength = 0;       // length of the whole file
    int nStart = 0;        // trim start inside the file
    int nEnd = 0;          // trim end inside the file
    int nTimeInTrack = 0;  // where the clip starts in the show

    int TrimmedLength() const { return nEnd > nStart ? nEnd - nStart : 0; }
    bool operator==(const _AUDIO_SOURCE&) const = default;
};

// A photo's brightness, contrast, gamma and colour balance. A default-made
// record (all neutral) means "no adjustment".
struct _tagPhotoIntensityParam {
    int nBrightness = 0;     // -255..255
    int nContrast = 0;       // -100..100
    int nGamma = 50;         // 0..100, 50 neutral
    int nCyanRed = 0;        // -255..255
    int nMagentaGreen = 0;   // -255..255
    int nYellowBlue = 0;     // -255..255

    BOOL IsDefaultValue() const { return *this == _tagPhotoIntensityParam(); }
    BOOL IsEqual(const _tagPhotoIntensityParam& o) const { return *this == o; }
    bool operator==(const _tagPhotoIntensityParam&) const = default;
};

// One pan-and-zoom position: pan X and Y in percent (-100..100), zoom in
// percent (20..500), rotation in degrees (-360..360).
struct PanZoomPosition {
    double dPanX = 0;
    double dPanY = 0;
    double dZoom = 100;
    double dRotate = 0;
    bool operator==(const PanZoomPosition&) const = default;
};

struct _tagPanZoomWorkParamEx;

// Custom pan-and-zoom positions stored with a slide (pan-and-zoom code -2).
// An empty (default-made) record moves from the full picture to the full
// picture, i.e. holds still.
struct _tagPhotoPanZoomSaveParam {
    PanZoomPosition start;
    PanZoomPosition end;
    bool operator==(const _tagPhotoPanZoomSaveParam&) const = default;

    // Copies the start and end positions into a work record (the rest of the
    // work record is left as it is). Returns TRUE.
    static BOOL ConvertDataToPanZoomExWorkParam(_tagPanZoomWorkParamEx& work,
                                                const _tagPhotoPanZoomSaveParam& saved);
    // Takes the start and end positions of a work record. Returns TRUE.
    static BOOL ConvertDataFromPanZoomExWorkParam(_tagPhotoPanZoomSaveParam& saved,
                                                  const _tagPanZoomWorkParamEx& work);
    // The preset number whose positions equal these, or -1. Implemented with
    // the pan-and-zoom presets of the transition library (see
    // docs/project-format.md).
    int GetPanZoomPresetIndex() const;
};

// The brush of a text style: 284 bytes.
struct _TextBrushStyle {
    std::int32_t nType;          // 0 solid, 1 linear gradient, 2 texture
    COLORREF clrSolid;           // solid colour
    COLORREF clrGradient1;       // first gradient colour (default 0xFFFFFF)
    COLORREF clrGradient2;       // second gradient colour (default 0x0000F0)
    std::int32_t nValue1;        // gradient angle; the brush dialog sets 90
    std::int32_t nValue2;        // kept as the caller gave it
    char szTextureName[260];     // texture file name in texteffect/texture
};
static_assert(sizeof(_TextBrushStyle) == 284);

// The style part of a text font: face, size, decorations, brush and effects.
struct _TextEffect {
    char szFaceName[260];
    std::int32_t nSize;
    std::int32_t bBold;
    std::int32_t bItalic;
    std::int32_t bUnderline;
    _TextBrushStyle brush;
    std::int32_t bShadow;
    std::int32_t nShadowOffset;
    COLORREF clrShadow;
    std::int32_t bOutline;
    COLORREF clrOutline;
    std::int32_t nOutlineWidth;
};

// The font of a text object on a slide (and the "TextFont" settings section).
struct _DVDImageTextFont {
    char szFaceName[260];        // at most 259 characters
    COLORREF clrText;
    std::int32_t nFontSize;
    std::int32_t bShadowEnable;
    COLORREF clrShadow;
    std::int32_t nShadowXOffset;
    std::int32_t nShadowYOffset;
    std::int32_t nAlign;          // 0 left, 1 centre, 2 right
    std::int32_t bBold;
    std::int32_t bItalic;
    std::int32_t bUnderline;
    std::int32_t nWidth;
    std::int32_t nHeight;
    std::int32_t nTransparency;
    std::int32_t nShadowTransparency;
    _TextEffect effect;
    std::int32_t nRecentStyle;
};

// One disc-menu text's font and position (316 bytes), in 768 x 576 menu
// coordinates. The project holds the title's, each album its own.
struct _DiscMenuFont {
    std::int32_t bCustom;        // 1: the user set font or position
    char szFaceName[260];
    COLORREF clrText;
    std::int32_t nFontSize;
    std::int32_t bShadow;
    COLORREF clrShadow;
    std::int32_t nShadowSize;
    std::int32_t x;
    std::int32_t y;
    std::int32_t reserved[4];    // not used by the menu code
    std::int32_t nTextWidth;
    std::int32_t nTextHeight;
};
static_assert(sizeof(_DiscMenuFont) == 316);
static_assert(offsetof(_DiscMenuFont, clrText) == 264);
static_assert(offsetof(_DiscMenuFont, x) == 284);
static_assert(offsetof(_DiscMenuFont, nTextWidth) == 308);

// The title or the credits of a photo album.
struct TITLE_EFFECT_RECORD {
    std::int32_t bEnabled;
    COLORREF clrFont;
    COLORREF clrBackground;
    std::int32_t nFontSize;
    char szText[10240];          // lines separated by a single line feed
    char szMoviePath[260];       // the effect file
    std::int32_t nDuration;      // seconds
};

// One album theme found in the installation's theme folder.
struct _ALBUM_THEME {
    QString strFilePath;   // the theme's XML file; empty for "no theme"
    QString strName;       // display name
    QString strMoviePath;  // the effect file the theme draws
    QString strPreviewPath;
    QImage preview;        // preview picture (may be null)
};

// Fills a record with zero bytes (the records above are plain data).
template <typename T>
void ZeroRecord(T& r)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(static_cast<void*>(&r), 0, sizeof r);
}

// Sets field to value; true when that was a change (the caller then marks it).
template <typename T>
bool AssignIfChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
