#pragma once
// A run's text in the current language: the string's translation with the
// run's values put into its conversions, or the literal text.

#include "authoring/jobs/RunText.h"

QString TranslateRunText(const RunText& text);
