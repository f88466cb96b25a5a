// The metafile reader over arbitrary bytes, read as an EMF and as a WMF; a
// picture it accepts is drawn into a small image, as a slide draws clip art.

#include "FuzzSupport.h"

#include "datamodel/Metafile.h"

#include <QImage>
#include <QPainter>

namespace {

void readAndDraw(const QByteArray& bytes, const QString& kind)
{
    CEMF picture;
    if (!picture.LoadData(bytes, kind))
        return;
    int width = 0;
    int height = 0;
    picture.GetWidthHeight(width, height);
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.Draw(painter, QRectF(0, 0, 64, 48));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureGuiApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    readAndDraw(bytes, QStringLiteral("emf"));
    readAndDraw(bytes, QStringLiteral("wmf"));
    return 0;
}
