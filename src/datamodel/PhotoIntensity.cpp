// Photo adjustments: brightness, contrast, gamma, colour balance and the
// automatic exposure. The same code runs for the editor's canvas, the photo
// list's thumbnails and the slides the renderer loads, so every output shows
// one picture.
#include "datamodel/DVDImage.h"

#include "platform/media/CxImage.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Lut = std::array<quint8, 256>;

// One channel's table: brightness, then contrast around the middle, then the
// gamma curve, then the channel's colour balance shift.
Lut makeLut(const _tagPhotoIntensityParam& p, int balance)
{
    const double contrast = (100.0 + std::clamp(p.nContrast, -100, 100)) / 100.0;
    // Gamma 50 is neutral; 100 lightens (exponent 1/4), 0 darkens (exponent 4).
    const double gamma = std::pow(4.0, (std::clamp(p.nGamma, 0, 100) - 50) / 50.0);
    Lut lut{};
    for (int i = 0; i < 256; ++i) {
        double v = i + std::clamp(p.nBrightness, -255, 255);
        v = (v - 127.5) * contrast + 127.5;
        v = std::clamp(v, 0.0, 255.0);
        if (gamma != 1.0)
            v = 255.0 * std::pow(v / 255.0, 1.0 / gamma);
        v += std::clamp(balance, -255, 255);
        lut[size_t(i)] = quint8(std::clamp(int(std::lround(v)), 0, 255));
    }
    return lut;
}

void applyLuts(QImage& image, const Lut& r, const Lut& g, const Lut& b)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(r[size_t(qRed(c))], g[size_t(qGreen(c))], b[size_t(qBlue(c))], qAlpha(c));
        }
    }
}

QImage rgb32(const QImage& source)
{
    if (source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32)
        return source;
    return source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace

BOOL CDVDImage::PerformIntensity(const CxImage& source, const _tagPhotoIntensityParam& param, CxImage& dest)
{
    if (!source.IsValid())
        return FALSE;
    QImage image = rgb32(source.GetImage());
    image.detach();
    if (!param.IsDefaultValue())
        applyLuts(image, makeLut(param, param.nCyanRed), makeLut(param, param.nMagentaGreen),
                  makeLut(param, param.nYellowBlue));
    return dest.CreateFromQImage(image) ? TRUE : FALSE;
}

BOOL CDVDImage::UpdateAutoAdjustImage(CxImage& image)
{
    if (!image.IsValid())
        return FALSE;
    QImage picture = rgb32(image.GetImage());
    picture.detach();
    // Levels: the darkest and the lightest half percent of the pixels (by
    // luminance) become black and white; one stretch for all three channels
    // keeps the colour balance.
    std::array<qint64, 256> histogram{};
    const int step = std::max(1, int(std::sqrt(double(picture.width()) * picture.height() / 250000.0)));
    qint64 total = 0;
    for (int y = 0; y < picture.height(); y += step) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); x += step) {
            ++histogram[size_t(qGray(line[x]))];
            ++total;
        }
    }
    const qint64 cut = total / 200;
    int low = 0, high = 255;
    for (qint64 sum = 0; low < 255 && (sum += histogram[size_t(low)]) <= cut;)
        ++low;
    for (qint64 sum = 0; high > 0 && (sum += histogram[size_t(high)]) <= cut;)
        --high;
    if (high - low < 8)
        return TRUE; // a flat picture stays as it is
    Lut lut{};
    for (int i = 0; i < 256; ++i)
        lut[size_t(i)] = quint8(std::clamp(int(std::lround((i - low) * 255.0 / (high - low))), 0, 255));
    applyLuts(picture, lut, lut, lut);
    return image.CreateFromQImage(picture) ? TRUE : FALSE;
}

BOOL CDVDImage::ApplyAdjustments(CxImage& image) const
{
    if (!image.IsValid())
        return FALSE;
    if (m_intensity && !m_intensity->IsDefaultValue())
        PerformIntensity(image, *m_intensity, image);
    if (m_autoExposure)
        UpdateAutoAdjustImage(image);
    return TRUE;
}

BOOL CDVDImage::HasAdjustments() const
{
    return (m_intensity && !m_intensity->IsDefaultValue()) || m_autoExposure;
}
