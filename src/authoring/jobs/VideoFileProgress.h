#pragma once
// The numbers and texts of the video-file run's progress display, as pure
// functions of what the run reports (frames of the current album done, bytes
// of its file written): the album and overall percentages, the time left and
// the file size text. The clock texts are the DVD run's (ProgressDisplay.h).

#include "authoring/jobs/ProgressDisplay.h"

namespace encodeprogress {

// WM_VIDEO_ENCODE_PROGRESS with frames done of the current album. Not
// accepted when the album or the project has no frames. Each percentage is
// whole hundredths of integer arithmetic, and 100.00 from 100 on (a report
// beyond the expected frames never shows more).
struct VideoFramesProgress {
    bool accepted = false;
    Percent album;
    Percent overall;
};
VideoFramesProgress ComputeVideoFramesProgress(long long frames, long long albumFrames, long long doneFrames,
                                               long long totalFrames);

// Milliseconds left when overall percent of the run took elapsedMs (0
// while nothing is done).
unsigned long long TimeLeftMs(int overallPercent, unsigned long long elapsedMs);

// The size of the file written so far in whole kilobytes (1024 bytes) with
// thousands separated: "0 KB" (1,023 bytes), "1,001 KB" (1,025,024 bytes),
// "1,464,843 KB" (1,500,000,000 bytes), "1,000 KB" (1,024,000 bytes).
QString FormatFileSizeKb(long long bytes);

} // namespace encodeprogress
