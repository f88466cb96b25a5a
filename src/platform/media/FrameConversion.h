#pragma once
// How a video player's frames become pictures. Qt converts a QVideoFrame to a
// QImage through its graphics stack (an OpenGL context of its own) where the
// platform offers OpenGL: about a second for the first frame and tens of
// milliseconds for each after it with a software renderer, all on the GUI
// thread. GStreamer's video sink waits only a few hundred milliseconds for
// that thread when a clip starts, so clips stopped after their first
// picture, the more so on a busy machine. The program draws its widgets in
// software and has no use for that context: the conversion is made on the
// processor instead (a few milliseconds a frame).

// Before a clip player's first play, on the GUI thread; once is enough.
void PrepareVideoFrameConversion();
