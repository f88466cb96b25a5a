#pragma once
// The program's image class: one picture in memory with the small set of
// operations the subsystems use (load, save, resample, rotate, copy, draw,
// pixel access), over a QImage. Loading honours the EXIF orientation and is
// not limited by Qt's 128 MB allocation cap. Images are plain values: copying
// a CxImage shares pixels until one side writes (QImage semantics).
//
// Pixel access: GetBits(row) points at a row counted from the TOP (Qt order,
// not the bottom-up order of a Windows DIB); rows are GetEffWidth() bytes
// apart. The layout follows GetBpp():
//   24 bits: B, G, R bytes per pixel (QImage::Format_BGR888, the DIB order);
//   32 bits: one 0xAARRGGBB word per pixel, i.e. B, G, R, A bytes on this
//            little-endian platform (Format_RGB32 / Format_ARGB32);
//    8 bits: palette or grey indexes;  1 bit: monochrome.
// Photos load as 32-bit (Qt's fast painting format); ConvertTo24Bits gives
// the 24-bit layout for callers that hand raw BGR rows on.

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;
class QFile;

// Image type ids, with the values stored and passed by callers (3 is JPEG).
enum : DWORD {
    CXIMAGE_FORMAT_UNKNOWN = 0,
    CXIMAGE_FORMAT_BMP = 1,
    CXIMAGE_FORMAT_GIF = 2,
    CXIMAGE_FORMAT_JPG = 3,
    CXIMAGE_FORMAT_PNG = 4,
    CXIMAGE_FORMAT_ICO = 5,
    CXIMAGE_FORMAT_TIF = 6,
    CXIMAGE_FORMAT_TGA = 7,
    CXIMAGE_FORMAT_PCX = 8,
    CXIMAGE_FORMAT_WBMP = 9,
    CXIMAGE_FORMAT_WEBP = 20,
};

// The type id that belongs to a file name's extension ("x.JPEG" -> JPG), or
// CXIMAGE_FORMAT_UNKNOWN.
DWORD CxImageTypeFromExtension(const QString& path);

// ---------------------------------------------------------------------------
// Streams. A minimal byte stream interface that images load from and save to.
class CxFile {
public:
    virtual ~CxFile() = default;
    virtual bool Close() = 0;
    // Reads up to size*count bytes; returns the number of whole items read.
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    // Writes size*count bytes; returns the number of whole items written.
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    // origin: SEEK_SET, SEEK_CUR or SEEK_END. False when the position is invalid.
    virtual bool Seek(qint64 offset, int origin) = 0;
    virtual qint64 Tell() = 0;
    virtual qint64 Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
};

// A stream over memory: either a growing buffer of its own (Open() with no
// buffer) or a caller's fixed buffer (read and overwrite in place, no growth).
class CxMemFile : public CxFile {
public:
    // With buffer null the file owns a growing buffer; otherwise it works on
    // the caller's size bytes, which must outlive it.
    explicit CxMemFile(BYTE* buffer = nullptr, DWORD size = 0);
    ~CxMemFile() override;
    // Opens the stream at position 0. Always true.
    bool Open();
    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(qint64 offset, int origin) override;
    qint64 Tell() override;
    qint64 Size() override;
    bool Flush() override { return true; }
    bool Eof() override;
    // The bytes held (Size() of them). Valid until the next write or Close.
    BYTE* GetBuffer();
    // A copy of the bytes held.
    QByteArray GetData() const;

private:
    QByteArray m_own;        // the owned growing buffer
    BYTE* m_ext = nullptr;   // the caller's buffer, when given
    qint64 m_extSize = 0;
    qint64 m_pos = 0;
    qint64 m_size = 0;       // bytes of content
};

// A stream over a file on disk (QFile).
class CxIOFile : public CxFile {
public:
    CxIOFile();
    ~CxIOFile() override;
    // mode as for fopen: "rb" reads, "wb" creates or truncates, "ab" appends,
    // "r+b" reads and writes. False when the file cannot be opened.
    bool Open(const QString& path, const char* mode);
    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(qint64 offset, int origin) override;
    qint64 Tell() override;
    qint64 Size() override;
    bool Flush() override;
    bool Eof() override;

private:
    QFile* m_file = nullptr;
};

// ---------------------------------------------------------------------------
class CxImage {
public:
    CxImage() = default;
    // An empty image of the given type id (the type is only remembered).
    explicit CxImage(DWORD imageType);
    // Loads path (see Load); check IsValid().
    CxImage(const QString& path, DWORD imageType);
    // Wraps a QImage (shared, copy on write).
    explicit CxImage(const QImage& image);
    // Copy with the three copy flags: without pixels the copy has the size and
    // format, cleared to black; without alpha it is opaque.
    CxImage(const CxImage& src, bool copyPixels = true, bool copySelection = true,
            bool copyAlpha = true);
    CxImage& operator=(const CxImage& src);
    ~CxImage() = default;

    // Loads a picture file. imageType CXIMAGE_FORMAT_UNKNOWN (0) detects the
    // format from the content; another id is tried first and the content
    // decides when it does not fit. EXIF orientation is applied. Any previous
    // picture is dropped first. False (and an invalid image) on failure.
    bool Load(const QString& path, DWORD imageType = CXIMAGE_FORMAT_UNKNOWN);
    // Loads from the stream's current position to its end.
    bool Decode(CxFile* file, DWORD imageType = CXIMAGE_FORMAT_UNKNOWN);
    bool Decode(const BYTE* buffer, DWORD size, DWORD imageType = CXIMAGE_FORMAT_UNKNOWN);
    // Loads a picture shipped with the program: a Qt resource path (":/...")
    // or a file path. Same as Load.
    bool LoadResource(const QString& nameOrPath, DWORD imageType = CXIMAGE_FORMAT_UNKNOWN);

    // Saves in the given format, atomically (temporary name, then renamed into
    // place). quality 1..100 for JPEG/WebP; -1 uses GetJpegQuality().
    bool Save(const QString& path, DWORD imageType, int quality = -1) const;
    // Writes the encoded picture to the stream at its current position.
    bool Encode(CxFile* file, DWORD imageType, int quality = -1) const;
    bool Encode(QByteArray& out, DWORD imageType, int quality = -1) const;

    // A new image of w x h with bpp 1, 8, 24 or 32 bits (24 gives the BGR
    // layout above, 32 an opaque RGB32 image), cleared to black. False for a
    // zero or negative size, an unsupported depth or when memory runs out.
    bool Create(DWORD w, DWORD h, DWORD bpp, DWORD imageType = CXIMAGE_FORMAT_UNKNOWN);
    // Takes a picture in (the QImage stands in for a bitmap handle).
    bool CreateFromQImage(const QImage& image);
    bool CreateFromHBITMAP(const QImage& image) { return CreateFromQImage(image); }
    void Destroy();
    // Makes this image a copy of src with the three copy flags.
    void Copy(const CxImage& src, bool copyPixels = true, bool copySelection = true,
              bool copyAlpha = true);
    // Fills the whole image with an opaque colour (0x00BBGGRR).
    void Clear(COLORREF colour);
    void Fill(COLORREF colour) { Clear(colour); }

    bool IsValid() const { return !m_image.isNull(); }
    DWORD GetWidth() const { return DWORD(m_image.width()); }
    DWORD GetHeight() const { return DWORD(m_image.height()); }
    QSize GetSize() const { return m_image.size(); }
    // Bits per pixel of the stored layout (see top); 0 when empty.
    DWORD GetBpp() const;
    // Bytes from one row to the next.
    DWORD GetEffWidth() const { return DWORD(m_image.bytesPerLine()); }
    // The type the image was loaded from or created with.
    DWORD GetType() const { return m_type; }
    bool HasAlpha() const { return m_image.hasAlphaChannel(); }

    // Row `row` counted from the top, writable (detaches a shared image);
    // null when empty or out of range.
    BYTE* GetBits(DWORD row = 0);
    const BYTE* GetBits(DWORD row = 0) const;
    // The picture itself (the DIB): read, paint on it with QPainter, replace it.
    const QImage& GetImage() const { return m_image; }
    QImage& GetImage() { return m_image; }
    // A copy for callers that want a bitmap of their own.
    QImage MakeBitmap() const { return m_image; }

    COLORREF GetPixelColor(int x, int y) const;
    void SetPixelColor(int x, int y, COLORREF colour);

    // Converts to the 24-bit BGR layout (an alpha channel is dropped).
    bool ConvertTo24Bits();
    bool IncreaseBpp(DWORD bpp);

    // Resizes to newW x newH. mode 1: nearest pixel (fast); 0 and 2: smooth
    // (area-averaging down, bilinear up). With dst the result goes there and
    // this image is unchanged. False for an empty image or a bad size.
    bool Resample(int newW, int newH, int mode = 1, CxImage* dst = nullptr);
    // Rotates clockwise by angle degrees. Multiples of 90 are exact; other
    // angles grow the image to the rotated bounding box, corners black.
    bool Rotate(float angle, CxImage* dst = nullptr);
    bool RotateLeft(CxImage* dst = nullptr);   // 90 degrees counterclockwise
    bool RotateRight(CxImage* dst = nullptr);  // 90 degrees clockwise
    bool Rotate180(CxImage* dst = nullptr);
    bool Flip();    // upside down
    bool Mirror();  // left to right
    // Keeps the rectangle (clipped to the image). False when nothing remains.
    bool Crop(const QRect& rect, CxImage* dst = nullptr);

    // Draws the whole image scaled into target (smooth scaling). A null
    // target draws at the image's own size at its top-left corner.
    void Draw(QPainter& painter, const QRect& target) const;
    // Draws at (x, y) with size cx x cy; -1 keeps the image's own dimension.
    void Draw(QPainter& painter, int x, int y, int cx = -1, int cy = -1) const;

    // The JPEG (and WebP) quality used by Save and Encode without a quality.
    void SetJpegQuality(int quality);
    int GetJpegQuality() const { return m_jpegQuality; }

    // The text of the last failure ("" after success).
    const QString& GetLastError() const { return m_lastError; }

private:
    bool setLoaded(QImage image, DWORD type, const QString& error);
    // Puts a transformed picture into dst (with this image's type) or here.
    bool setResult(QImage out, CxImage* dst);

    QImage m_image;
    DWORD m_type = CXIMAGE_FORMAT_UNKNOWN;
    int m_jpegQuality = 90;
    QString m_lastError;
};
