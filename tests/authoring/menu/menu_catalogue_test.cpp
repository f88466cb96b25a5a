// The template catalogue: scan order over the user's and the machine's
// folders and the program's own, folders and names taken once, files that
// are no template left out, the project's template or the default selected.

#include "MenuFixtures.h"

#include "authoring/menu/MenuTemplates.h"
#include "authoring/menu/engine/DVDMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The view's list as the scan fills it.
class FakeList : public IMenuTemplateList {
public:
    QStringList names;
    QList<MenuTemplateEntry*> entries;
    int selected = -1;
    bool done = false;
    int abortAfter = -1; // files the scan may look at before it is aborted
    mutable int checks = 0;

    int AddTemplateItem(const QString& name, MenuTemplateEntry* entry) override
    {
        names << name;
        entries << entry;
        return int(names.size()) - 1;
    }
    int TemplateItemCount() const override { return int(names.size()); }
    void SelectTemplateItem(int index) override { selected = index; }
    bool IsScanAborted() const override { return abortAfter >= 0 && checks++ >= abortAfter; }
    void SetScanDone() override { done = true; }
};

QString writeTemplate(const QString& folder, const QString& file, const QString& name)
{
    QDir().mkpath(folder + "/media");
    QFile f(folder + "/" + file);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("<template><menu folder=\"media\">%1</menu><description>About %1</description>"
                           "<preview_image>p.png</preview_image><albums><slot x=\"100\" y=\"100\" width=\"160\" "
                           "height=\"120\"/></albums></template>")
                .arg(name)
                .toUtf8());
    return folder + "/" + file;
}

class MenuCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreeMenuTemplateList();
        project.NewProject();
    }
    void TearDown() override
    {
        FreeMenuTemplateList();
    }
    // The program's own templates, in name order.
    static QStringList ownNames()
    {
        QStringList names;
        for (const QString& f : QDir(qfu::contentDir() + "/template")
                                    .entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            names << menutest::loadTemplate(f).name;
        return names;
    }
    CDVDProject project;
    CDVDMenu menu;
};

TEST_F(MenuCatalogue, TheGivenFoldersInTheirOrderThenTheProgramsOwn)
{
    const QString root = qfutest::freshDir("cat");
    writeTemplate(root + "/u8", "b.xml", "U8 b");
    writeTemplate(root + "/u8", "a.xml", "U8 a");
    writeTemplate(root + "/u2", "c.xml", "U2 c");
    writeTemplate(root + "/m5", "d.xml", "M5 d");
    // An empty folder string is skipped; the third names the second again.
    project.SetMenuTemplateName("c.xml");

    FakeList list;
    ASSERT_EQ(ScanMenuTemplates(&list, &project, menu, {root + "/u8", QString(), root + "/u2", root + "/u2", root + "/m5"}),
              0);
    QStringList expected = {"U8 a", "U8 b", "U2 c", "M5 d"};
    expected << ownNames();
    EXPECT_EQ(list.names, expected);
    EXPECT_EQ(theMenuTemplates().size(), expected.size());
    EXPECT_EQ(list.entries.first(), theMenuTemplates().first());
    EXPECT_EQ(list.entries.first()->description, "About U8 a");
    EXPECT_EQ(list.entries.first()->previewPath, root + "/u8/media/p.png");
    // The project's template is selected and names the base path.
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(project.GetMenuTemplateName(), "c.xml");
    EXPECT_EQ(menu.GetBasePath(), root + "/u2/");
    EXPECT_TRUE(list.done);
}

TEST_F(MenuCatalogue, AFolderIsScannedOnceAndAFileNameTakenOnceWhateverItsCase)
{
    const QString root = qfutest::freshDir("dup");
    writeTemplate(root + "/one", "Party.XML", "First party");
    writeTemplate(root + "/two", "party.xml", "Second party");
    writeTemplate(root + "/two", "broken.xml", "x");
    QFile broken(root + "/two/broken.xml");
    broken.open(QIODevice::WriteOnly);
    broken.write("<template><menu>never closed");
    broken.close();
    writeTemplate(root + "/three", "BROKEN.xml", "Valid but too late");
    QFile other(root + "/three/notes.xml");
    other.open(QIODevice::WriteOnly);
    other.write("<notes>not a template</notes>");
    other.close();
    // The same folder given twice is scanned once; written another way (a
    // trailing separator) it is scanned again, but its files are taken.
    FakeList list;
    ScanMenuTemplates(&list, &project, menu,
                      {root + "/one", root + "/two", root + "/three", root + "/one", root + "/one/"});
    ASSERT_GE(list.names.size(), 1);
    EXPECT_EQ(list.names.first(), "First party");
    EXPECT_FALSE(list.names.contains("Second party"));
    // The unparsable file is not listed, and its name stays taken.
    EXPECT_FALSE(list.names.contains("Valid but too late"));
    EXPECT_FALSE(list.names.contains("x"));
    EXPECT_EQ(list.names.size(), 1 + ownNames().size());
}

TEST_F(MenuCatalogue, AProjectNamingAnUnknownTemplateGetsTheDefault)
{
    project.SetMenuTemplateName("gone-for-good.xml");
    FakeList list;
    ScanMenuTemplates(&list, &project, menu, {});
    ASSERT_GE(list.selected, 0);
    EXPECT_EQ(QFileInfo(list.entries[list.selected]->xmlPath).fileName(), "19basic.xml");
    EXPECT_EQ(project.GetMenuTemplateName(), "19basic.xml");
    EXPECT_EQ(FindMenuTemplateFile("gone-for-good.xml"), list.entries[list.selected]->xmlPath);

    // The default switches the menu; the file name matches in any case.
    EXPECT_EQ(SelectDefaultMenuTemplate(menu), 1);
    EXPECT_EQ(QFileInfo(menu.GetXMLFile()).fileName(), "19basic.xml");
    EXPECT_NE(menu.GetObjectPtrList(), nullptr);
}

TEST_F(MenuCatalogue, TheDefaultInCapitalsInAUserFolderWinsOverTheProgramsOwn)
{
    const QString root = qfutest::freshDir("def");
    writeTemplate(root + "/mine", "19BASIC.XML", "My basic");
    project.SetMenuTemplateName("unknown.xml");
    FakeList list;
    ScanMenuTemplates(&list, &project, menu, {root + "/mine"});
    ASSERT_EQ(list.selected, 0);
    EXPECT_EQ(list.names.first(), "My basic");
    EXPECT_EQ(list.names.count("Basic"), 0);
    EXPECT_EQ(project.GetMenuTemplateName(), "19basic.xml");
}

TEST_F(MenuCatalogue, AnEmptyCatalogueAndAnAbortedScanLeaveTheMenuAlone)
{
    CDVDMenu untouched;
    EXPECT_EQ(SelectDefaultMenuTemplate(untouched), 0);
    EXPECT_FALSE(untouched.HasTemplate());
    EXPECT_EQ(ScanMenuTemplates(nullptr, &project, menu, {}), -1);

    // The view goes away during the scan: it stops at the next file and
    // selects nothing.
    FakeList list;
    list.abortAfter = 2;
    ScanMenuTemplates(&list, &project, menu, {});
    EXPECT_EQ(list.names.size(), 2);
    EXPECT_EQ(list.selected, -1);
    EXPECT_TRUE(list.done);
}

} // namespace
