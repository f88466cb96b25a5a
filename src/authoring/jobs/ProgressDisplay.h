#pragma once
// The numbers and texts of the DVD run's progress display, as pure functions
// of what the run reports: the clock and estimate texts, the album and
// overall percentages of the encode (the encode fills at most 95 % of the
// overall bar; the image or burn fills the rest), the compile percentage and
// the burn percentage.

#include <QString>

namespace encodeprogress {

// A percentage with hundredths, as the bars show it ("%2d.%02d%%").
struct Percent {
    int whole = 0;
    int hundredths = 0;
    QString text() const;
};

// The elapsed-time clock: "%2dh:%02dm:%02ds" from one hour on, else
// "%2dm:%02ds" (3599 s: "59m:59s", 3600 s: " 1h:00m:00s").
QString FormatClock(unsigned seconds);
// The estimate: "%dh:%02dm:%02ds" from one hour on, else "%2dm:%02ds".
QString FormatEstimate(unsigned seconds);

// The overall bar for d of the run's runTotal frames done: 95 % of them, in
// hundredths (at most 95.00 %; 0 without a total).
Percent OverallEncodePercent(unsigned long long d, unsigned runTotal);

// WM_ENCODE_FRAMES_DONE with n frames of the current stage. Not accepted
// (nothing changes) when the stage has no frames or n is not above the last
// count reported.
struct FramesProgress {
    bool accepted = false;
    Percent album;   // n of the stage's frames
    Percent overall; // 95 % of (frames of finished stages + n) of the run (at most 95.00 %)
};
FramesProgress ComputeFramesProgress(unsigned n, unsigned stageFrames, unsigned lastReported, unsigned framesDone,
                                     unsigned runTotal);

// WM_COMPILE_PROGRESS: the value capped at 10000, as a bar position
// (value / 100) and the text "%d.%02d%%" (12345 shows "100.00%").
struct CompileProgress {
    int position = 0;
    QString text;
};
CompileProgress ComputeCompileProgress(unsigned value);

// WM_RECORDER_PROGRESS and WM_IMAGE_WRITE_PROGRESS: written of total, on
// the detailed bar and as the last 5 % of the overall bar. Not accepted
// when total is not positive.
struct BurnProgress {
    bool accepted = false;
    Percent detail;
    Percent overall;
};
BurnProgress ComputeBurnProgress(long long written, long long total);

} // namespace encodeprogress
