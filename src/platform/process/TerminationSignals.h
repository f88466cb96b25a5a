#pragma once
// Turns the termination requests of the system (SIGTERM, SIGINT, SIGHUP: the
// session ends, the user presses Ctrl+C in a terminal) into a call on the GUI
// thread, so the program closes its window and shuts down in order instead of
// dying in the middle of a write.

#include <functional>

namespace qfu {

// Installs the handler; onRequest runs on the thread that called this (which
// must run a Qt event loop) once per request. A second call replaces it.
void InstallTerminationHandler(std::function<void()> onRequest);

} // namespace qfu
