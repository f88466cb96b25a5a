#pragma once
// Writers into pipes (frames, PCM) must see a reader that went away as a
// failed write (EPIPE), not be killed by SIGPIPE. Called before such writes;
// takes effect once per process.

namespace drevik {

void IgnoreBrokenPipeSignal();

} // namespace drevik
