#pragma once
// The framework-wide release of what the library holds for the whole process.
// The application calls it once, after its main window's loop has ended.

// Releases what the library holds for the process, the visual manager that the
// library made itself last (one the application made stays). The holders of
// shared drawing state, caches and images release theirs here, in the
// library's fixed order, as each joins the library. Safe to call again: a
// second call finds nothing left, and drawing afterwards makes a new visual
// manager on demand. UI thread only.
void CleanUpUILibrary();
