#pragma once
// The timeline's item strips (cells side by side: normal, hot, selected, hot
// and selected; pure black is transparent) and the transition preview's two
// sample pictures.

#include <QImage>

// "photo" (100 x 100), "transition" (50 x 50), "title" and "credit" (70 x 70):
// four cells; "music" (9 x 30): six cells (selected left, middle, right, then
// the same unselected).
QImage timelineStrip(const char* kind);
// Sample picture 1 or 2 (384 x 288).
QImage transitionSample(int n);
