#pragma once
// The control-bar style bits a look reads off a bar: which edges carry a
// border line and whether those lines are 3-D, and whether the bar moves by
// the framework's docking (a bar without it gets two lines along its top
// when it has a border). Bars keep them as a Qt property, so any widget the
// look draws for can carry them.

#include "platform/core/WinTypes.h"

class QWidget;

constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;

// 0 for a widget that was given none.
DWORD UIFGetBarStyle(const QWidget* bar);
void UIFSetBarStyle(QWidget* bar, DWORD style);
// TRUE unless set otherwise: the bar docks through the framework.
BOOL UIFHasDockContext(const QWidget* bar);
void UIFSetDockContext(QWidget* bar, BOOL docks);
