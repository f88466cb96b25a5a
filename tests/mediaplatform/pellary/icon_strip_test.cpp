// The icon strip of the built-in transitions (content/images/trans_icon.bmp):
// one 40 x 30 cell per transition, drawn by the transition itself half-way
// between two sample pictures. The test keeps the shipped strip in step with
// the transitions; with QFU_WRITE_ICON_STRIP=1 it rewrites the strip instead.

#include "mediaplatform/pellary/BuiltinTransitions.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 10;
constexpr int kScale = 4; // cells are drawn at 4x and then filtered down

// A small landscape: sky, sun, hills.
QImage scene(int w, int h, bool evening)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, evening ? QColor(250, 120, 40) : QColor(40, 110, 220));
    sky.setColorAt(1, evening ? QColor(250, 210, 120) : QColor(170, 215, 250));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(evening ? QColor(255, 245, 200) : QColor(255, 240, 120));
    p.drawEllipse(QPointF(w * (evening ? 0.3 : 0.72), h * 0.3), h * 0.14, h * 0.14);
    QPainterPath hills;
    hills.moveTo(0, h);
    hills.lineTo(0, h * 0.7);
    hills.cubicTo(w * 0.3, h * 0.45, w * 0.55, h * 0.85, w, h * 0.6);
    hills.lineTo(w, h);
    p.setBrush(evening ? QColor(120, 40, 60) : QColor(50, 150, 70));
    p.drawPath(hills);
    return img;
}

QImage drawStrip()
{
    const int n = Pellary_GetPellaryInfo(nullptr, nullptr);
    std::vector<TransitionFactory> f(size_t(n), nullptr);
    Pellary_GetPellaryInfo(nullptr, f.data());
    const int rows = (n + kColumns - 1) / kColumns;
    QImage strip(kColumns * 40, rows * 30, QImage::Format_RGB32);
    strip.fill(qRgb(64, 64, 64));
    const int w = 40 * kScale, h = 30 * kScale;
    const QImage a = scene(w, h, false), b = scene(w, h, true);
    QPainter sp(&strip);
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CTransition> t(f[size_t(i)]());
        _tagTransWorkParam param;
        param.nWidth = w;
        param.nHeight = h;
        param.nSteps = 21;
        param.clrBackground = RGB(0, 0, 0);
        t->SetTransWorkParam(param);
        t->SetImages(&a, &b);
        QImage cell;
        if (i == 0) {
            // The plain cut: both pictures side by side.
            cell = a.copy();
            QPainter(&cell).drawImage(QRect(w / 2, 0, w - w / 2, h), b, QRect(w / 2, 0, w - w / 2, h));
        } else {
            cell = *t->StepIt(9);
        }
        const QImage small = cell.scaled(40, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int tag = t->GetBitmapTag();
        sp.drawImage((tag % kColumns) * 40, (tag / kColumns) * 30, small);
        sp.setPen(QColor(0, 0, 0, 90));
        sp.drawRect((tag % kColumns) * 40, (tag / kColumns) * 30, 39, 29);
    }
    return strip;
}

} // namespace

TEST(IconStrip, ShippedStripShowsEveryBuiltinTransition)
{
    const QString path = QStringLiteral(QFU_SOURCE_CONTENT "/images/trans_icon.bmp");
    const QImage drawn = drawStrip();
    if (qEnvironmentVariableIntValue("QFU_WRITE_ICON_STRIP") == 1) {
        ASSERT_TRUE(drawn.convertToFormat(QImage::Format_RGB888).save(path, "BMP"));
    }
    const QImage shipped(path);
    ASSERT_FALSE(shipped.isNull()) << "run with QFU_WRITE_ICON_STRIP=1 to draw it";
    EXPECT_EQ(shipped.size(), drawn.size());
    EXPECT_EQ(shipped.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32));
}
