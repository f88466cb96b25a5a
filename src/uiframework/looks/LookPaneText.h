#pragma once
// The text parts of tasks-pane captions and tasks that every look writes
// the same way (where the icon and text go, which font); the looks choose
// the colours.

#include "platform/core/WinTypes.h"

#include <QColor>

struct CUIFTaskOption;
struct CUIFTasksCaptionOption;
class QFont;
class QPainter;

// c, or fallback when c is -1.
QColor UIFColourOr(COLORREF c, COLORREF fallback);
// The caption's icon and bold text (the hot colour when it can collapse and
// is highlighted; -1 takes fallback).
void UIFDrawTasksCaptionText(QPainter* dc, const CUIFTasksCaptionOption& group, BOOL highlighted, BOOL canCollapse,
                             COLORREF fallback);
// The task's image and name in font and colour.
void UIFDrawTaskText(QPainter* dc, const CUIFTaskOption& task, const QFont& font, const QColor& colour);
