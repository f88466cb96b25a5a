#pragma once
// What a run's window shows, as a pure function of the messages the run
// posts: the status line, the overall and detailed bars with their texts,
// the estimate, the disc size, and how the run ended. The DVD run's dialog
// feeds every message through it and applies what changed; the other run
// dialogs share it. Nothing here touches a widget or loads a language text:
// texts come out as RunText for the dialog to translate.
//
// The encode fills at most 95 % of the overall bar; the image or the burn
// fills the rest.

#include "authoring/jobs/RunText.h"
#include "platform/core/WinTypes.h"

#include <QVariant>

#include <optional>
#include <vector>

struct RunDisplayUpdate {
    bool handled = false;
    std::optional<RunText> status;
    std::optional<int> detailPos;
    std::optional<RunText> detailText;
    std::optional<int> overallPos;
    std::optional<RunText> overallText;
    std::optional<unsigned> estimateMs;
    std::optional<int> discSizeMB;
    // A message box the window shows (a multiplexer or image error).
    std::optional<RunText> errorBox;
    // The run ended early (WM_DVD_RUN_FAILED) or finished (WM_RUN_FINISHED,
    // with the elapsed milliseconds).
    std::optional<RunFailure> failure;
    std::optional<unsigned> finishedMs;
    // The video-file run: the time left and the size of the file written so
    // far; the run's worker has ended (true: every album and the folder done).
    std::optional<unsigned> timeLeftMs;
    std::optional<RunText> fileSizeText;
    std::optional<bool> runEnded;
    // The web album run ended (WM_WEBALBUM_RUN_DONE): true every album
    // made, false cancelled or failed.
    std::optional<bool> runDone;
};

// What the model counts between messages (its table's decoders work on it).
struct RunProgressState {
    unsigned startMs = 0;
    unsigned runTotal = 0;
    unsigned framesDone = 0;
    unsigned stageFrames = 0;
    unsigned lastReported = 0;
    unsigned timeBeforeBurn = 0;
    unsigned burnStartMs = 0;
    UINT albumStatusId = 0;
    int albumTotal = 0;

    unsigned ElapsedMs(unsigned nowMs) const { return nowMs - startMs; }
};

class CRunProgressModel {
public:
    // Every message the model decodes (the dialog maps each of them), in
    // the order of its table.
    static const std::vector<UINT>& Messages();

    // A run of runTotalFrames frames starts at nowMs.
    void Start(unsigned runTotalFrames, unsigned nowMs);
    // The status line of WM_ENCODE_ALBUM_STARTED: string stringId with the
    // album's number (from 1) and albumTotal (the web album run's 271);
    // without it, the DVD run's line.
    void SetAlbumStatus(UINT stringId, int albumTotal)
    {
        m_state.albumStatusId = stringId;
        m_state.albumTotal = albumTotal;
    }
    // Decodes one message posted by the run, at nowMs.
    RunDisplayUpdate OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload, unsigned nowMs);

    unsigned ElapsedMs(unsigned nowMs) const { return m_state.ElapsedMs(nowMs); }
    // The frames of the current encode stage reported so far (0 before any).
    unsigned LastReportedFrames() const { return m_state.lastReported; }

private:
    RunProgressState m_state;
};
