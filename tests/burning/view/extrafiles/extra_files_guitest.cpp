// The Add Extra Files dialog over the project: reserved folder names, the
// total text, removing lines, and what OK writes into the project.

#include "app/core/Globals.h"
#include "app/settings/LanguageSettings.h"
#include "burning/view/extrafiles/ExtraFilesDlg.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ExtraFiles : ::testing::Test {
    CDVDProject* project = GetDVDProject();
    qfu::CScriptedPrompts prompts;
    std::unique_ptr<qfu::ScopedPromptService> scoped;
    QString dir;

    void SetUp() override
    {
        project->NewProject();
        project->ClearAllDirty();
        scoped = std::make_unique<qfu::ScopedPromptService>(prompts);
        dir = qfutest::freshDir("extra");
    }
    void TearDown() override { project->NewProject(); }

    QString file(const QString& name, int bytes)
    {
        const QString path = QDir(dir).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
        return path;
    }
};

TEST_F(ExtraFiles, ThreeFilesTotal)
{
    CExtraFilesDlg dlg(*GetDVDProject());
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetTotal(), "Total 0 files,disc space required: 0 KB");
    prompts.answerOpenFile({file("a.txt", 1000), file("b.txt", 2000), file("c.txt", 100)});
    dlg.OnAdd();
    EXPECT_EQ(dlg.GetTotal(), "Total 3 files,disc space required: 3 KB");
    EXPECT_EQ(dlg.GetList()->currentRow(), 2);
    EXPECT_TRUE(dlg.GetRemoveButton()->isEnabled());
    // Opened with an empty list, Remove All stays disabled.
    EXPECT_FALSE(dlg.GetRemoveAllButton()->isEnabled());
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(prompts.calls()[0].fileRequest.multiSelect);
}

// A file on the disc is at most 4 GB less one byte: a larger one picked
// with Add is left out at once, named, and the others are added.
TEST_F(ExtraFiles, AFileLargerThanADiscFileIsRefusedWhenAdded)
{
    const auto sparse = [this](const QString& name, qint64 size) {
        const QString path = file(name, 0);
        EXPECT_TRUE(QFile::resize(path, size));
        return path;
    };
    const QString largest = sparse("largest.bin", 0xFFFFFFFFLL);
    const QString huge = sparse("huge Datei.mts", 0x100000000LL);
    const QString small = file("small.txt", 10);
    CExtraFilesDlg dlg(*GetDVDProject());
    dlg.OnInitDialog();
    dlg.show();
    prompts.answerOpenFile({largest, huge, small});
    QTest::mouseClick(qfu::findControl<QPushButton>(&dlg, IDC_EXTRA_ADD), Qt::LeftButton);

    ASSERT_EQ(dlg.GetList()->count(), 2);
    EXPECT_EQ(dlg.GetList()->item(0)->text(), largest);
    EXPECT_EQ(dlg.GetList()->item(1)->text(), small);
    const auto messages = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "These files are too large for a disc and were not added (a file on a DVD or CD can be at "
                                "most 4 GB less one byte):\n\n" + huge);
}

TEST_F(ExtraFiles, ReservedFolderNameIsRefused)
{
    CExtraFilesDlg dlg(*GetDVDProject());
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetFolderEdit()->text(), "ExtraFiles");
    dlg.GetFolderEdit()->setText("video_ts");
    EXPECT_FALSE(dlg.OnOK());
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text,
              "The folder name video_ts is reserved for DVD,VCD using. Please change another name.");
    EXPECT_FALSE(project->Get_bDirty());

    dlg.GetFolderEdit()->setText("Video");
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(project->GetExtraFilesFolder(), "Video");
    EXPECT_TRUE(project->Get_bDirty());
}

// The name is one folder in the disc's root: typed with a separator, a
// character a file system refuses or as "..", OK says so and the dialog
// stays open with the project unchanged.
TEST_F(ExtraFiles, ANameThatIsNotOneFolderIsRefusedAtOk)
{
    project->SetExtraFilesFolder(QStringLiteral("Extras"));
    CExtraFilesDlg dlg(*GetDVDProject());
    dlg.OnInitDialog();
    dlg.show();
    QLineEdit* edit = dlg.GetFolderEdit();
    auto* ok = qfu::findControl<QPushButton>(&dlg, IDOK);
    ASSERT_NE(ok, nullptr);
    const auto typeAndOk = [&](const QString& name) {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
        prompts.clear();
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    for (const QString& name : {QStringLiteral("Extras/Fotos 1"), QStringLiteral("Fotos: 1"), QStringLiteral("../..")}) {
        typeAndOk(name);
        ASSERT_EQ(prompts.calls().size(), 1) << name.toStdString();
        EXPECT_EQ(prompts.calls()[0].text,
                  QStringLiteral("The folder name %1 cannot be used on the disc: it must name one folder, so it may "
                                 "not be \".\" or \"..\" and may not contain any of / \\ : * ? \" < > |. Please "
                                 "choose another name.")
                      .arg(name));
        EXPECT_TRUE(dlg.isVisible()) << name.toStdString();
        EXPECT_EQ(project->GetExtraFilesFolder(), QStringLiteral("Extras"));
        EXPECT_FALSE(project->Get_bDirty());
    }

    typeAndOk(QStringLiteral("Fotos 1 (2026)"));
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(project->GetExtraFilesFolder(), QStringLiteral("Fotos 1 (2026)"));
}

TEST_F(ExtraFiles, EmptyFolderNameNeedsAnEmptyList)
{
    const QString a = file("a.bin", 10);
    project->GetExtraFilesArray() = QStringList{a};
    CExtraFilesDlg dlg(*GetDVDProject());
    dlg.OnInitDialog();
    dlg.GetFolderEdit()->clear();
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(prompts.calls().last().text, "Please input the folder name.");

    dlg.OnRemoveAll();
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(project->GetExtraFilesFolder(), "");
    EXPECT_TRUE(project->GetExtraFilesArray().isEmpty());

    // Re-opened on a project whose folder name is empty: "ExtraFiles".
    CExtraFilesDlg again(*GetDVDProject());
    again.OnInitDialog();
    EXPECT_EQ(again.GetFolderEdit()->text(), "ExtraFiles");
}

TEST_F(ExtraFiles, RemovingLines)
{
    const QStringList files{file("1", 1), file("2", 1), file("3", 1)};
    project->GetExtraFilesArray() = files;
    CExtraFilesDlg dlg(*GetDVDProject());
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.GetRemoveAllButton()->isEnabled());
    dlg.GetList()->setCurrentRow(1);
    dlg.OnRemove();
    ASSERT_EQ(dlg.GetList()->count(), 2);
    EXPECT_EQ(dlg.GetList()->currentRow(), 1);
    EXPECT_EQ(dlg.GetList()->currentItem()->text(), files[2]);
}

TEST_F(ExtraFiles, NewOrderAloneIsNoChange)
{
    const QStringList files{file("1", 1), file("2", 1)};
    project->GetExtraFilesArray() = files;
    project->ClearAllDirty();
    CExtraFilesDlg dlg(*GetDVDProject());
    dlg.OnInitDialog();
    QListWidgetItem* first = dlg.GetList()->takeItem(0);
    dlg.GetList()->addItem(first);
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(project->GetExtraFilesArray(), (QStringList{files[1], files[0]}));
    EXPECT_FALSE(project->Get_bDirty());
}

// A change of letter case is a change: the folder keeps the name as typed
// on the disc, and a path in another case is another file here. Each is
// stored at OK and marks the project changed, so that it is saved.
TEST_F(ExtraFiles, AChangeOfLetterCaseIsKept)
{
    const QString lower = file("photo.jpg", 10);
    const QString upper = file("PHOTO.jpg", 20);
    struct Row {
        const char* what;
        QString typedFolder;
        QString listedFile;
    };
    const Row rows[] = {
        {"folder typed in another case", QStringLiteral("extras"), lower},
        {"file in another case", QStringLiteral("Extras"), upper},
    };
    for (const Row& row : rows) {
        project->SetExtraFilesFolder(QStringLiteral("Extras"));
        project->GetExtraFilesArray() = QStringList{lower};
        project->ClearAllDirty();
        CExtraFilesDlg dlg(*GetDVDProject());
        dlg.OnInitDialog();
        dlg.show();
        QLineEdit* edit = dlg.GetFolderEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, row.typedFolder);
        if (row.listedFile != lower) {
            dlg.GetList()->setCurrentRow(0);
            QTest::mouseClick(dlg.GetRemoveButton(), Qt::LeftButton);
            prompts.answerOpenFile({row.listedFile});
            QTest::mouseClick(qfu::findControl<QPushButton>(&dlg, IDC_EXTRA_ADD), Qt::LeftButton);
        }
        QTest::mouseClick(qfu::findControl<QPushButton>(&dlg, IDOK), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), IDOK) << row.what;
        EXPECT_EQ(project->GetExtraFilesFolder(), row.typedFolder) << row.what;
        EXPECT_EQ(project->GetExtraFilesArray(), QStringList{row.listedFile}) << row.what;
        EXPECT_TRUE(project->Get_bDirty()) << row.what;
    }
}

TEST(FilePathCheck, TrailingSeparatorIsIgnored)
{
    const QString dir = qfutest::freshDir("check");
    EXPECT_TRUE(CFilePathCheck(dir + "/").Exists());
    EXPECT_TRUE(CFilePathCheck(dir).Exists());
    EXPECT_FALSE(CFilePathCheck(dir + "/missing").Exists());
}

// Titled in the user's language, its buttons too (Cancel stayed English).
TEST(ExtraFilesText, TitledInGerman)
{
    const QString previous = GetLanguageSettings().GetLangIniFile();
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    CDVDProject project;
    CExtraFilesDlg dlg(project);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Weitere Dateien zur Disc hinzufügen"));
    QStringList buttons;
    for (const QPushButton* b : dlg.findChildren<QPushButton*>())
        buttons << b->text().remove('&');
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(", ").toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(", ").toStdString();
    GetLanguageSettings().SetLangIniFile(previous);
}

} // namespace
