#pragma once
// The screenshot of the gallery's floating bars in the current look: toolbars
// in the framework's floating frame beside the window's sizing bars' frames
// (one pinned open, one rolled up): the "Side bars" toolbar with its labels,
// wrapped in two rows and centred, the "Arrange" menu torn off, and a torn-off
// colour bar.

#include <QImage>

class CUIFMenu;
class GalleryDockBars;

// mainMenu: the menu whose tear-off sub-menu is shown torn off.
QImage GalleryFloatingBarsPicture(GalleryDockBars* bars, const CUIFMenu& mainMenu);
