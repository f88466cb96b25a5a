// The built-in transitions: every one starts on the outgoing picture, ends on
// the incoming one, and draws the same frames every time.

#include "mediaplatform/pellary/BuiltinTransitions.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

QImage samplePicture(int w, int h, bool second)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, second ? QColor(250, 180, 40) : QColor(20, 60, 200));
    g.setColorAt(1, second ? QColor(200, 30, 90) : QColor(30, 200, 120));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::white);
    p.drawEllipse(QPoint(w / 3, h / 2), w / 6, h / 5);
    return img;
}

std::vector<TransitionFactory> builtins()
{
    const int n = Pellary_GetPellaryInfo(nullptr, nullptr);
    std::vector<TransitionFactory> f(size_t(n), nullptr);
    Pellary_GetPellaryInfo(nullptr, f.data());
    return f;
}

std::string nameOf(CTransition& t)
{
    char buf[100] = {};
    t.GetName(buf, 100);
    return buf;
}

// Largest difference of any channel between two pictures.
int maxDiff(const QImage& a, const QImage& b)
{
    int m = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            m = std::max({m, std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                          std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
        }
    }
    return m;
}

QByteArray hashOf(const QImage& img)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int y = 0; y < img.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4));
    return h.result();
}

_tagTransWorkParam work(int w, int h, int steps)
{
    _tagTransWorkParam p;
    p.nWidth = w;
    p.nHeight = h;
    p.nSteps = steps;
    p.clrBackground = RGB(10, 20, 30);
    return p;
}

std::vector<QByteArray> runAll(TransitionFactory f, const QImage& a, const QImage& b, int steps)
{
    std::unique_ptr<CTransition> t(f());
    t->SetTransWorkParam(work(a.width(), a.height(), steps));
    t->SetImages(&a, &b);
    std::vector<QByteArray> hashes;
    for (int s = 0; s < steps; ++s)
        hashes.push_back(hashOf(*t->StepIt(s)));
    return hashes;
}

} // namespace

TEST(BuiltinTransitions, CatalogueHasNamedTransitionsWithDistinctIcons)
{
    const auto f = builtins();
    ASSERT_GE(f.size(), 20u);
    std::set<std::string> names;
    for (size_t i = 0; i < f.size(); ++i) {
        std::unique_ptr<CTransition> t(f[i]());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetBitmapTag(), int(i));
        names.insert(nameOf(*t));
    }
    EXPECT_EQ(names.size(), f.size());
    EXPECT_TRUE(names.count("Wipe"));
    EXPECT_TRUE(names.count("Fade"));
    std::unique_ptr<CTransition> first(f[0]());
    EXPECT_EQ(nameOf(*first), "None");
}

TEST(BuiltinTransitions, NameIsCutToTheBuffer)
{
    std::unique_ptr<CTransition> t(builtins()[2]());
    char buf[5] = {'x', 'x', 'x', 'x', 'x'};
    t->GetName(buf, 5);
    EXPECT_STREQ(buf, "Fade");
}

TEST(BuiltinTransitions, EveryTransitionStartsOnTheOutgoingAndEndsOnTheIncomingPicture)
{
    // Odd sizes catch edge handling of the row kernels.
    for (QSize size : {QSize(720, 576), QSize(37, 23)}) {
        const QImage a = samplePicture(size.width(), size.height(), false);
        const QImage b = samplePicture(size.width(), size.height(), true);
        for (TransitionFactory f : builtins()) {
            std::unique_ptr<CTransition> t(f());
            const std::string name = nameOf(*t);
            t->SetTransWorkParam(work(size.width(), size.height(), 25));
            t->SetImages(&a, &b);
            const QImage first = *t->StepIt(0);
            const QImage last = *t->StepIt(24);
            EXPECT_LE(maxDiff(first, a), 1) << name << " " << size.width();
            EXPECT_LE(maxDiff(last, b), 1) << name << " " << size.width();
            // Somewhere in the middle it is neither picture.
            const QImage mid = *t->StepIt(12);
            EXPECT_GT(maxDiff(mid, a) + maxDiff(mid, b), 20) << name;
        }
    }
}

TEST(BuiltinTransitions, FramesAreTheSameAcrossRunsAndThreads)
{
    const QImage a = samplePicture(160, 120, false);
    const QImage b = samplePicture(160, 120, true);
    const auto factories = builtins();
    std::vector<std::vector<QByteArray>> serial;
    for (TransitionFactory f : factories)
        serial.push_back(runAll(f, a, b, 10));
    std::vector<std::vector<QByteArray>> parallel(factories.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < factories.size(); ++i)
        threads.emplace_back([&, i] { parallel[i] = runAll(factories[i], a, b, 10); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(serial, parallel);
}

TEST(BuiltinTransitions, WithoutBothPicturesThereIsNoFrame)
{
    std::unique_ptr<CTransition> t(builtins()[1]());
    t->SetTransWorkParam(work(64, 48, 10));
    EXPECT_EQ(t->StepIt(0), nullptr);
    const QImage a = samplePicture(64, 48, false);
    t->SetImages(&a, nullptr);
    EXPECT_EQ(t->StepIt(0), nullptr);
}

TEST(BuiltinTransitions, PicturesOfAnotherSizeOrFormatAreAdapted)
{
    std::unique_ptr<CTransition> t(builtins()[1]());
    t->SetTransWorkParam(work(64, 48, 3));
    const QImage a = samplePicture(128, 96, false).convertToFormat(QImage::Format_RGB888);
    const QImage b = samplePicture(64, 48, true);
    t->SetImages(&a, &b);
    const QImage* first = t->StepIt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(64, 48));
    EXPECT_EQ(maxDiff(*t->StepIt(2), b), 0);
}
