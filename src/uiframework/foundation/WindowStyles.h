#pragma once
// Window style bits that framework controls take in their Create calls, and
// the test that tells a framework control whether it sits on a dialog (where
// it draws in button colours) or on a bar or frame (bar colours).

#include "platform/core/WinTypes.h"

class QWidget;

constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_VSCROLL = 0x00200000u;
constexpr DWORD WS_TABSTOP = 0x00010000u;

constexpr DWORD ES_UPPERCASE = 0x0008u;
constexpr DWORD ES_LOWERCASE = 0x0010u;
constexpr DWORD ES_AUTOHSCROLL = 0x0080u;
constexpr DWORD ES_READONLY = 0x0800u;

// A page or panel that plays the part of a dialog (a property page is one)
// marks itself; QDialog windows count without a mark.
void UIFMarkAsDialog(QWidget* widget);
// TRUE when widget is a dialog or marked as one.
BOOL UIFIsDialog(const QWidget* widget);
// TRUE when widget or one of its ancestors is a dialog.
BOOL UIFHasDialogAncestor(const QWidget* widget);
