#pragma once
// The burn engine that the burn view has chosen for the selected recorder:
// the recorder page's speed changes, the tray buttons and the runs the burn
// view starts address it. Null while no engine has a
// recorder. The engine choice (CBurnEngineChoice) owns the engine, sets it
// here when it has a recorder and clears it before the engine goes. Used on
// the UI thread only (a run gets the engine handed to it).

class CBurnEngine;

CBurnEngine* GetActiveBurnEngine();
void SetActiveBurnEngine(CBurnEngine* engine);
// Clears the active engine when it is engine (an owner letting go of it).
void ReleaseActiveBurnEngine(const CBurnEngine* engine);
