#pragma once
// The drawing vocabulary of the owner-drawn controls now lives with the other
// platform drawing helpers; this name stays for the controls that include it.
#include "platform/ui/GdiHelpers.h"
