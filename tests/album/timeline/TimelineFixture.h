#pragma once
// A timeline over an album of the test's own: pictures made on disk, the
// catalogue's built-in transitions, dialogs and questions answered by the test.

#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineDialogs.h"
#include "album/timeline/TimelineItems.h"
#include "album/timeline/TimelineTracks.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ScriptedPrompts.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace timelinetest {

// Counts the messages a window is sent or posted.
class Recorder : public CMessageReceiver<QWidget> {
public:
    QList<UINT> seen;
    QList<WPARAM> params;
    LRESULT OnMessage(UINT m, WPARAM w, LPARAM, const QVariant&) override
    {
        seen.append(m);
        params.append(w);
        return 1;
    }
    int count(UINT m) const { return int(seen.count(m)); }
};

// Records which dialog each item opened.
class FakeDialogs : public ITimelineDialogs {
public:
    int photoOptions = 0;
    int transitionOptions = 0;
    int photoConfig = 0;
    int answer = IDOK;
    int RunPhotoOptions(CDVDImage*, QWidget*) override { ++photoOptions; return answer; }
    int RunTransitionOptions(CDVDImage*, QWidget*) override { ++transitionOptions; return answer == IDOK ? IDOK : 0; }
    CDVDImage* RunPhotoConfig(CDVDImage* p, QWidget*) override { ++photoConfig; return p; }
};

struct TimelineFixture : ::testing::Test {
    QTemporaryDir dir;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    FakeDialogs dialogs;
    ITimelineDialogs* previous = nullptr;
    std::unique_ptr<CDVDProject> project = std::make_unique<CDVDProject>();
    CDVDAlbumImage* album = nullptr;
    Recorder notify;
    std::unique_ptr<CTimelineCtrl> timeline;

    static void SetUpTestSuite()
    {
        if (GetTransitionList().isEmpty())
            LoadBuiltinTransitions();
    }

    void SetUp() override
    {
        previous = SetTimelineDialogs(&dialogs);
        album = new CDVDAlbumImage(project.get());
        timeline = std::make_unique<CTimelineCtrl>();
        timeline->SetAlbumSource([this] { return album; });
        timeline->SetNotifyWindow(&notify);
        timeline->Init({});
        timeline->resize(2000, 150);
        timeline->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        timeline.reset();
        delete album;
        SetTimelineDialogs(previous);
    }

    QString picture(int i)
    {
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 40 % 360, 200, 200));
        img.save(path);
        return path;
    }
    void addPictures(int n)
    {
        for (int i = 0; i < n; ++i)
            album->AddDVDImage(new CDVDImage(album, picture(i)));
    }
    void enableTitle(int seconds)
    {
        TITLE_EFFECT_RECORD* t = album->GetAlbumEffect().GetTitleRecord();
        t->bEnabled = 1;
        t->nDuration = seconds;
    }
    void rebuild()
    {
        timeline->Rebuild();
        QApplication::processEvents();
    }
    // Centre of item i of a track, in client coordinates.
    QPoint centreOf(CTimelineTrack* track, int i)
    {
        CTimelineItem* item = track->ItemAt(i);
        item->Offset(-timeline->ScrollPos());
        return item->displayRect.center();
    }
    _AUDIO_SOURCE clip(int startS, int lengthS)
    {
        _AUDIO_SOURCE s;
        s.strPathName = QStringLiteral("/music/clip%1.mp3").arg(startS);
        s.nLength = lengthS * 1000;
        s.nStart = 0;
        s.nEnd = lengthS * 1000;
        s.nTimeInTrack = startS * 1000;
        return s;
    }
};

} // namespace timelinetest
