// The transition catalogue: built-ins under the label Pellary, plug-in
// libraries from the content folder, name look-ups and icons.

#include "render/transitions/TransitionCatalogue.h"

#include "datamodel/DVDImage.h"
#include "mediaplatform/pellary/BuiltinTransitions.h"
#include "platform/log/Log.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Points the content folder at a fresh folder for one test and rebuilds the
// catalogue there; undoes both at the end.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_content = qfutest::freshDir("content");
        QDir().mkpath(m_content + "/Transition");
        QDir().mkpath(m_content + "/images");
        m_old = qgetenv("QFU_CONTENT_DIR");
        qputenv("QFU_CONTENT_DIR", m_content.toLocal8Bit());
        UnloadTransitions();
    }
    void TearDown() override
    {
        UnloadTransitions();
        qputenv("QFU_CONTENT_DIR", m_old);
    }
    void addPlugin(const QString& builtName, const QString& asName)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QFU_TEST_PLUGIN_DIR "/") + builtName,
                                m_content + "/Transition/" + asName));
    }
    QStringList names() const
    {
        QStringList out;
        for (const TransitionEntry* e : GetTransitionList())
            out << e->name;
        return out;
    }

    QString m_content;
    QByteArray m_old;
};

int builtinCount()
{
    return Pellary_GetPellaryInfo(nullptr, nullptr);
}

TEST_F(CatalogueTest, WithoutPluginsItHoldsTheBuiltinsLabelledPellary)
{
    ASSERT_TRUE(LoadBuiltinTransitions());
    ASSERT_TRUE(LoadPluginTransitions());
    const QStringList n = names();
    ASSERT_EQ(n.size(), builtinCount());
    for (const QString& name : n)
        EXPECT_TRUE(name.endsWith("[Pellary]")) << name.toStdString();
    EXPECT_EQ(n.first(), "None[Pellary]");
    EXPECT_TRUE(n.contains("Wipe[Pellary]"));
    QList<TransitionFactory> factories;
    EXPECT_TRUE(GetTransitionFactories(nullptr, factories));
    EXPECT_EQ(factories.size(), n.size());
    // The data model learnt every name with its position.
    EXPECT_EQ(CDVDImage::GetTransID("Wipe[Pellary]", 1), n.indexOf("Wipe[Pellary]"));
}

TEST_F(CatalogueTest, LookupIgnoresCaseAndSurroundingBlanks)
{
    LoadBuiltinTransitions();
    const TransitionFactory wipe = FindTransitionByName(" wipe[pellary] ");
    ASSERT_NE(wipe, nullptr);
    EXPECT_EQ(wipe, GetTransitionList().at(names().indexOf("Wipe[Pellary]"))->factory);
    EXPECT_EQ(FindTransitionByName(""), nullptr);
    EXPECT_EQ(FindTransitionByName("   "), nullptr);
    EXPECT_EQ(FindTransitionByName("Wipe"), nullptr);
    EXPECT_EQ(FindTransitionByName("Nothing[Pellary]"), nullptr);
}

TEST(TransitionCatalogue, DisplayNameDropsTheLastLabel)
{
    EXPECT_EQ(GetTransitionDisplayName("Wipe[Pellary]"), "Wipe");
    EXPECT_EQ(GetTransitionDisplayName("A[b][c]"), "A[b]");
    EXPECT_EQ(GetTransitionDisplayName("  Plain  "), "Plain");
    EXPECT_EQ(GetTransitionDisplayName(" Soft Wipe [Pellary]"), "Soft Wipe");
}

TEST_F(CatalogueTest, PluginsAddTheirTransitionsAfterTheBuiltins)
{
    addPlugin("TestSparkle.so", "Sparkle.so");
    addPlugin("TestNoEntry.so", "Aaa.so");
    // Not a library at all: logged, skipped, and the scan goes on.
    QFile bad(m_content + "/Transition/Broken.so");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not an ELF file");
    bad.close();
    const QString logPath = qfutest::freshDir("log") + "/qfu.log";
    LogOpen(logPath);

    LoadBuiltinTransitions();
    ASSERT_TRUE(LoadPluginTransitions());
    LogClose();

    const QStringList n = names();
    // The null factory adds nothing; the library without the entry adds nothing.
    ASSERT_EQ(n.size(), builtinCount() + 2);
    EXPECT_EQ(n[builtinCount()], "Stars[Sparkle]");
    EXPECT_EQ(n[builtinCount() + 1], "Glow[Sparkle]");
    EXPECT_NE(FindTransitionByName("glow[SPARKLE]"), nullptr);

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Load DLL %1 Error! ErrNo=").arg(m_content + "/Transition/Broken.so")))
        << text.toStdString();
    EXPECT_FALSE(text.contains("Aaa.so"));

    // Plug-in objects work through the library's own calls.
    TransitionFactory f = FindTransitionByName("Stars[Sparkle]");
    std::unique_ptr<CTransition> t(f());
    _tagTransWorkParam p;
    p.nWidth = 8;
    p.nHeight = 8;
    p.nSteps = 2;
    t->SetTransWorkParam(p);
    QImage a(8, 8, QImage::Format_RGB32), b(8, 8, QImage::Format_RGB32);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    t->SetImages(&a, &b);
    EXPECT_EQ(t->StepIt(0)->pixel(1, 1), a.pixel(1, 1));
    EXPECT_EQ(t->StepIt(1)->pixel(1, 1), b.pixel(1, 1));
    EXPECT_EQ(t->GetBitmapTag(), 7);
}

TEST_F(CatalogueTest, TwoEntriesWithOneNameFindTheFirst)
{
    addPlugin("TestSparkle.so", "Sparkle.so");
    addPlugin("TestSparkle.so", "Sparkle.2.so"); // label "Sparkle.2"
    addPlugin("TestSparkle.so", "Sparkle"); // not matched by the mask
    LoadBuiltinTransitions();
    LoadPluginTransitions();
    const QStringList n = names();
    EXPECT_TRUE(n.contains("Stars[Sparkle.2]"));
    EXPECT_EQ(n.count("Stars[Sparkle]"), 1);
}

TEST(TransitionCatalogue, IconCellsAreCutRowByRow)
{
    QImage strip(400, 60, QImage::Format_RGB32);
    for (int cell = 0; cell < 20; ++cell) {
        const int c = cell % 10, r = cell / 10;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                strip.setPixel(c * 40 + x, r * 30 + y, qRgb(cell * 10, 0, 0));
    }
    EXPECT_EQ(qRed(CutTransitionIcon(strip, 13).pixel(5, 5)), 130);
    EXPECT_EQ(qRed(CutTransitionIcon(strip, 25).pixel(5, 5)), 0);
    EXPECT_EQ(CutTransitionIcon(strip, 3).size(), QSize(40, 30));
    EXPECT_TRUE(CutTransitionIcon(QImage(39, 30, QImage::Format_RGB32), 0).isNull());
}

TEST_F(CatalogueTest, WithoutAnIconStripEntriesHaveNoIcons)
{
    LoadBuiltinTransitions();
    ASSERT_FALSE(GetTransitionList().isEmpty());
    EXPECT_TRUE(GetTransitionList().first()->icon.isNull());
}

TEST_F(CatalogueTest, EntriesTakeTheirCellOfTheInstalledStrip)
{
    // The strip the installation ships has a cell for every built-in.
    QImage strip(QStringLiteral(QFU_SOURCE_STRIP));
    ASSERT_FALSE(strip.isNull());
    EXPECT_GE((strip.width() / 40) * (strip.height() / 30), builtinCount());
    strip.save(m_content + "/images/trans_icon.bmp");
    LoadBuiltinTransitions();
    const QList<TransitionEntry*>& list = GetTransitionList();
    EXPECT_EQ(list.at(4)->icon, CutTransitionIcon(strip, 4));
    EXPECT_FALSE(list.at(4)->icon.isNull());
}

} // namespace
