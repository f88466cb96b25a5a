#pragma once
// The disc checks that run before a burn with the program's own engine (UI
// thread: they ask the user through message boxes). Each answers true when a
// writable disc is ready in the engine's working recorder.
//
// CheckRecorderMedia (DVD): the unit must be ready and hold a DVD-R/RW or
// DVD+R/RW; a simulation asked for on a disc that cannot make a test write is
// turned into a real write only when the user agrees (box 129); a blank disc
// passes, a written write-once disc is refused (box 130), a written
// rewritable one passes when the user agrees to overwrite it (box 131).
//
// CheckCdMedia (VCD/SVCD): the unit must be ready and hold a CD-R or CD-RW;
// a blank disc passes; a used CD-RW leads, when the user agrees, to the
// Erase CD-RW dialog, after which the disc is checked again (a disc the user
// did not erase is not taken as blank); a used CD-R is ejected (IDS_CD_R_NOT_EMPTY).

#include "platform/core/WinTypes.h"

class CBurnEngine;
struct _PROJECT_OPTIONS_DATA;

// options: the record whose nSimulateWriting the check reads and may set to
// 1; null reads no simulation.
BOOL CheckRecorderMedia(CBurnEngine* engine, _PROJECT_OPTIONS_DATA* options);
// Loads the tray, then CheckRecorderMedia: the disc check a run asks for
// before each burn pass. FALSE without an engine.
BOOL LoadAndCheckRecorderMedia(CBurnEngine* engine, _PROJECT_OPTIONS_DATA* options);
BOOL CheckCdMedia(CBurnEngine* engine);
