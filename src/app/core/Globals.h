#pragma once
// The objects the whole program shares, each built once and reached through
// its accessor.

class CDVDProject;

// The open project. New and Open reuse it; it lives for the run.
CDVDProject* GetDVDProject();

// The estimated size of the project's output in MB, written by the disc-use
// estimate and read by the burn view.
int& EstimatedProjectSizeMB();

struct _tagPanZoomWorkParamEx;

// The program-wide copy buffer of pan-and-zoom positions ("Copy Position" of
// the photo editor fills it, "Paste Position" of any photo reads it), and
// whether it has been filled in this run.
_tagPanZoomWorkParamEx& GetPanZoomClipboard();
bool& PanZoomPositionCopied();
