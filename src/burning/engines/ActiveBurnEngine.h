#pragma once
// The program's own burn engine that the burn view has chosen for the
// selected recorder: the recorder page's speed changes, the tray buttons, the
// Erase CD-RW dialog and the disc layouts address it. Null while no engine has a
// recorder. Set and read on the UI thread only; the burn page owns the
// engine and clears this pointer before deleting it.

class CBurnEngine;

extern CBurnEngine* g_pActiveBurnEngine;
