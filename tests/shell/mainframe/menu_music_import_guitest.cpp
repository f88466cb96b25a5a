// "Import From AudioCD" on the menu view's music page, through the shown
// program: the main window selects the burn engine that reads audio CDs, the
// ripping dialog rips track 2 of a disc image, and the track joins the menu
// music.

#include "../../album/music/CdDiscImage.h"

#include "album/music/AudioCDImportDlg.h"
#include "app/core/AudioCdImport.h"
#include "app/core/Globals.h"
#include "app/settings/AppSettings.h"
#include "authoring/ui/menu/MenuMusicPage.h"
#include "authoring/ui/menu/PageMenu.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/cdaudio/CdAudioDisc.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ScriptedPrompts.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Counts the engine changes the burn page is told of.
struct EngineSpy : QObject {
    explicit EngineSpy(QObject* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == CMessageEvent::eventType()
            && static_cast<CMessageEvent*>(e)->message() == WM_BURN_ENGINE_CHANGED)
            ++changes;
        return false;
    }
    int changes = 0;
};

} // namespace

TEST(MenuMusicImport, ATrackRippedFromTheCdJoinsTheMenuMusicAfterTheEngineIsSelected)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    const QString dir = qfutest::freshDir("menucd");
    const cdimage::DiscImage disc = cdimage::makeDisc(dir);
    ASSERT_FALSE(disc.cue.isEmpty()) << disc.why.toStdString();
    cdaudio::SetExtraDrives({disc.cue});
    GetDVDProject()->NewProject();
    GetDVDProject()->Put_strTempFilePathBase(dir + "/temp");
    GetAppSettings()->m_recorder.m_nTarvindoBurningEngine = 0;
    GetAppSettings()->m_window.m_bMaximized = 0;
    GetAppSettings()->m_window.m_nWidth = 1000;
    GetAppSettings()->m_window.m_nHeight = 700;

    {
        CMainFrameDlg w;
        ASSERT_TRUE(w.OnInitDialog());
        w.show();
        QApplication::processEvents();
        EngineSpy spy(w.GetBurnView()->GetPageBurn());
        w.OnButtonBarNotify(WPARAM(CMainFrameDlg::ViewMenus), 0);
        SendMessage(w.GetMenuView(), WM_MENU_PAGE_COMMAND, 0, 0);
        QApplication::processEvents();
        CMenuMusicPage* page = w.GetMenuView()->MusicPage();
        ASSERT_TRUE(page->isVisible());
        ASSERT_TRUE(page->ImportButton()->isEnabled());
        const int before = page->List()->count();

        // The dialog runs modally: it is driven from inside its own loop.
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CAudioCDImportDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            const int i = dlg->DriveCombo()->findText(disc.cue);
            if (i < 0) {
                dlg->reject();
                return;
            }
            if (dlg->DriveCombo()->currentIndex() != i) {
                dlg->DriveCombo()->setCurrentIndex(i);
                dlg->ReadTOC();
            }
            QTreeWidgetItem* two = dlg->TrackList()->topLevelItem(1);
            two->setCheckState(CAudioCDImportDlg::ColumnNumber, Qt::Checked);
            QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
            driven = QTest::qWaitFor([dlg] { return dlg->State() == CAudioCDImportDlg::Idle; }, 30000);
            QApplication::processEvents();
            dlg->reject();
        });
        QTest::mouseClick(page->ImportButton(), Qt::LeftButton);
        ASSERT_TRUE(driven);
        QApplication::processEvents();

        EXPECT_EQ(GetAppSettings()->m_recorder.m_nTarvindoBurningEngine, 1);
        EXPECT_EQ(spy.changes, 1);
        ASSERT_EQ(page->List()->count(), before + 1);
        const QString ripped = page->List()->item(before)->text();
        EXPECT_EQ(QFileInfo(ripped).fileName(), QStringLiteral("Track 02.wav"));
        EXPECT_EQ(page->List()->currentRow(), before);
        EXPECT_TRUE(GetDVDProject()->GetDiscMenuBackgroundMusic().contains(ripped));
        EXPECT_TRUE(GetAppSettings()->m_general.m_arrMenuBkMusic.contains(ripped));

        // With the engine already set, a second import changes nothing there.
        QTimer::singleShot(0, [] {
            if (QWidget* dlg = QApplication::activeModalWidget())
                qobject_cast<QDialog*>(dlg)->reject();
        });
        QTest::mouseClick(page->ImportButton(), Qt::LeftButton);
        EXPECT_EQ(spy.changes, 1);
    }
    // Without a main window nobody can rip: the importer went with it.
    EXPECT_FALSE(CanImportAudioCD());
    cdaudio::SetExtraDrives({});
    GetDVDProject()->NewProject();
}
