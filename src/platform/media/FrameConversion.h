#pragma once
// Readies the conversion of a video player's frames to pictures before a
// player starts. Qt's first QVideoFrame::toImage on a thread sets up its
// graphics conversion (a second and more with a software renderer); done on
// the first frame of a clip, it holds the GUI thread while GStreamer's video
// sink waits a few hundred milliseconds for that thread to start it, and the
// clip fails ("Internal data stream error") after its first picture. Done
// before the player starts, it costs the same once and the clip plays.

// Once per process, on the GUI thread, before a clip player's first play.
void PrepareVideoFrameConversion();
