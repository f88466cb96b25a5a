#pragma once
// The transitions built into the transition library, and its info function.

#include "mediaplatform/pellary/Transition.h"

// With a null factories array: the number of built-in transitions. With an
// array of that many pointers: fills it with their factories, in catalogue
// order (the first is the "no transition" cut). info is not read or written.
int Pellary_GetPellaryInfo(TransitionInfoRecord* info, TransitionFactory* factories);
