#pragma once
// The organise view as the album tests drive it: skins loaded, a fresh
// project, the view built and shown, dialogs answered through the prompt
// service or by a hand on the next modal window.

#include "album/editor/AlbumEditorDlg.h"
#include "album/editor/MyListBoxA.h"
#include "album/organise/PageEditorNew.h"
#include "app/core/Globals.h"
#include "support/RecordingViewSite.h"
#include "app/lang/LangText.h"
#include "app/skin/Skin.h"
#include "platform/core/Paths.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace albumtest {

// Runs hand on the next modal window as soon as it shows.
inline void onNextModal(std::function<void(QWidget*)> hand)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, hand] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            hand(w);
        }
    });
    poll->start();
}

// The shell's site as the organise view gets it: the program's project,
// what the view asked of the shell and, when a test gives one, a main window.
struct OrganiseSite : qfutest::RecordingViewSite {
    OrganiseSite()
        : qfutest::RecordingViewSite(*GetDVDProject())
    {
    }
    QWidget* MainWindow() override { return mainWindow; }
    QWidget* mainWindow = nullptr;
};

struct OrganiseFixture : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    OrganiseSite site;
    std::unique_ptr<CPageEditorNew> page;
    AlbumEditorDlg* editor = nullptr;
    CMyListBoxA* list = nullptr;

    void SetUp() override
    {
        LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
        GetDVDProject()->NewProject();
        page = std::make_unique<CPageEditorNew>(site);
        page->resize(1100, 700);
        page->OnInitDialog();
        page->show();
        QApplication::processEvents();
        editor = page->GetAlbumEditor();
        list = editor->GetAlbumList();
    }
    void TearDown() override
    {
        page.reset();
        GetDVDProject()->NewProject();
    }

    // The list's albums are the project's, in the project's order.
    void expectListFollowsProject() const
    {
        EXPECT_EQ(list->Albums(), GetDVDProject()->GetAlbumArray());
    }
    QStringList names() const
    {
        QStringList n;
        for (CDVDAlbumBase* a : list->Albums())
            n << (a ? a->Get_strAlbumName() : QStringLiteral("<null>"));
        return n;
    }
    // Photo albums named by names, each appended.
    void makeAlbums(const QStringList& albumNames)
    {
        for (const QString& n : albumNames) {
            editor->SetActiveAlbumIndex(-1);
            editor->CreatePhotoAlbum(n);
        }
    }
    // Selects row i as a click would.
    void select(int i)
    {
        list->SetCurSel(i);
        editor->SelectAlbum(1, 0);
    }
};

} // namespace albumtest
