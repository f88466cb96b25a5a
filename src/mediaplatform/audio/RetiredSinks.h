#pragma once
// Stopped sound outputs are deleted a few seconds later, by the main thread.
// Qt 6.4's PulseAudio output can finish draining its stream after the output
// object is gone and then call into it: the end of a preview crashed so,
// rarely, and an output opened and closed at once crashed one run in three.

#include <QAudioSink>

#include <memory>

namespace audio {

// Stops sink and deletes it on the main thread once its stream is surely
// done; deleted at once when no application runs.
void RetireAudioSink(std::unique_ptr<QAudioSink> sink);

} // namespace audio
