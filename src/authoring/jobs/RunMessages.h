#pragma once
// The messages the disc runs post to their windows beyond the shared ones of
// platform/messages/MessageIds.h: the end with a failure, the frame counts
// of an encode stage, and the messages of menu encoding and multiplexing
// that engines and libraries may post.

#include "platform/core/WinTypes.h"

// The run ended early: wParam 1 when the window closes after the message
// (the run cannot go on at all), 0 when it stays with a Close button; lParam
// the message's string id (0: a literal text); payload the RunFailure.
constexpr UINT WM_DVD_RUN_FAILED = 0x77e;
// An encode stage begins or ends: wParam the frames the stage will encode
// (0 at its end), lParam the frames of the run already done before it.
constexpr UINT WM_ENCODE_STAGE_FRAMES = 0x77d;
// Work made beside the current encode stage is done (the DVD run's disc
// menu, made while the albums encode): wParam its frames, counted from now
// on with the run's frames done before the stage.
constexpr UINT WM_ENCODE_FRAMES_BESIDE = 0x77b;
// A disc menu's encoding phase: 0..2 the fixed phases, 3 and up menu page n-2.
constexpr UINT WM_MENU_ENCODE_PHASE = 0x6c6;
constexpr UINT WM_MUX_ERROR = 0x6c7;
constexpr UINT WM_MKISO_ERROR = 0xfbc;
// The Blu-ray folder is being written: wParam percent (the video-file run).
constexpr UINT WM_BLURAY_FOLDER_PROGRESS = 0x11af;
// The Video CD run's image is about to be written: wParam its sectors.
constexpr UINT WM_VCD_IMAGE_SECTORS = 0x77c;
