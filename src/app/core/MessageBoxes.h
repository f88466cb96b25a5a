#pragma once
// The program's message boxes with translated texts: caption the product
// title, owner the active window, and the question icon for the types that
// ask (Yes/No, Retry/Cancel: bit 0x4 of the type), else the information icon.

#include "platform/core/WinTypes.h"

#include <QString>

class QWidget;

// A box with the language file's text of stringId. Returns the button pressed.
int MessageBoxById(UINT stringId, UINT type);
// A box with the given text. Returns the button pressed.
int MessageBoxText(const QString& text, UINT type);
// Says why a music preview was not heard, over parent, when the player
// gave a reason (playerError, a dictionary text); nothing when it is empty.
void SayWhyMusicNotPlayed(QWidget* parent, const QString& playerError);
