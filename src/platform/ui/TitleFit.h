#pragma once
// Dialogs and message boxes wide enough for their window title: a narrow box
// with a long title ("Do you want to delete the album?", the product name)
// has its title cut in the middle by the window manager ("Do you wan...he
// album?").

#include <QString>

class QDialog;
class QFont;

namespace qfu {

// The least window width at which a title bar shows the title whole: the
// title in a bold face of font beside the bar's icon and its three buttons,
// at most most of the screen.
int TitleBarWidth(const QString& title, const QFont& font);

// Keeps dialog at least TitleBarWidth of its title wide. Call it once the
// title is final (after the dialog is translated). A message box, which sizes
// itself when shown, gets the width through its layout.
void KeepTitleWhole(QDialog* dialog);

} // namespace qfu
