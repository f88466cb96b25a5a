#pragma once
// Where the custom controls get texts they name by string id (tab tooltips,
// list hints): the language layer installs its lookup at start-up; until it
// does, a string id gives the empty text. Controls never read language files
// themselves.

#include "platform/core/WinTypes.h"

#include <QString>

#include <functional>

void SetControlStringLoader(std::function<QString(UINT)> loader);
QString LoadControlString(UINT id);
