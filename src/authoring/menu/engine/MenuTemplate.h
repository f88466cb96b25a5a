#pragma once
// A disc-menu template as the menu engine reads it from its XML file (the
// format is described in docs/menu-format.md): the background (a picture, a
// video or a colour), the music, the title text, the album button slots of
// one page with their thumbnail and text boxes, the page index, the
// previous-page and next-page buttons, and the highlight and select colours
// of the buttons.
//
// Template coordinates are those of the 768 x 576 design frame (square
// pixels, 4:3). A 16:9 menu is drawn on a 1024 x 576 frame with the design
// frame centred in it: the layout keeps its size and the background fills the
// wider frame (see MenuGeometry).

#include "platform/core/WinTypes.h"

#include <QList>
#include <QRect>
#include <QString>

namespace discmenu {

enum class Align { Left, Center, Right };

// How a text is drawn: the face, its size in pixels of the 576-line frame,
// the colours and the drop shadow (offset in pixels, down and right).
struct TextStyle {
    QString face = QStringLiteral("DejaVu Sans");
    int size = 32;
    COLORREF colour = RGB(255, 255, 255);
    bool bold = false;
    bool italic = false;
    bool shadow = true;
    COLORREF shadowColour = RGB(0, 0, 0);
    int shadowSize = 2;
};

// A text placed in a box: aligned horizontally, centred vertically.
struct TextBox {
    bool present = false;
    QRect box;
    Align align = Align::Center;
    TextStyle style;
    QString text; // the default text (the title's), or a printf format (the page index's)
};

// One album button of a page: the thumbnail box and the box of its title.
struct AlbumSlot {
    QRect thumbnail;
    QRect text;
    Align textAlign = Align::Center;
};

// The frame around each thumbnail.
struct ThumbnailStyle {
    COLORREF frameColour = RGB(255, 255, 255);
    int frameWidth = 3;
    bool shadow = true;
    int rotation = 0; // degrees, alternating sign from slot to slot (snapshots)
};

// The previous-page or next-page button: a picture of the template, or an
// arrow drawn in colour when it names none.
struct PageButtonStyle {
    bool present = false;
    QRect rect;
    QString image;
    COLORREF colour = RGB(255, 255, 255);
};

// Button highlight (the moving selection) and select (the moment of the
// press) colours, the width of the lines drawn for them, and how opaque the
// highlight shows over the picture (0 to 15, the DVD contrast scale).
struct HighlightStyle {
    COLORREF colour = RGB(255, 208, 64);
    COLORREF selectColour = RGB(255, 96, 48);
    int width = 4;
    int contrast = 15;
};

struct BackgroundStyle {
    COLORREF colour = RGB(0, 0, 0);
    QString image;   // file in the template's media folder (may be empty)
    QString video;   // a looping motion background instead of the picture
    int userDim = 35; // percent of darkening over the user's own pictures
};

struct MenuTemplate {
    QString xmlPath;     // the file as read
    QString mediaFolder; // where its pictures, video and music are, with trailing '/'
    QString name;        // text of //menu
    QString folder;      // the "folder" attribute of //menu
    QString description;
    QString previewImage; // file name in the media folder
    BackgroundStyle background;
    QString music;       // file name in the media folder (may be empty)
    TextBox title;
    TextStyle albumText;
    QString indexFormat = QStringLiteral("%d. ");
    QList<AlbumSlot> albumSlots;
    ThumbnailStyle thumbnail;
    TextBox pageIndex;
    PageButtonStyle previous;
    PageButtonStyle next;
    HighlightStyle highlight;

    // The full path of a file of the template's media folder; empty for an
    // empty name.
    QString MediaPath(const QString& file) const;
};

// The translation of the title a template gives a menu (the language
// dictionary): set once at start-up; null leaves the title as the template
// has it. Templates are read on the thread that owns the program's menu.
using MenuTextTranslator = QString (*)(const QString& text);
void SetMenuTemplateTranslator(MenuTextTranslator translate);

// Reads the template at xmlPath (its title in the user's language). basePath is the folder the template's
// "folder" is below (with trailing '/'; empty: the XML's own folder). FALSE
// with the reason in why for a file that does not parse or that lacks what
// every template needs (a name, at least one album slot).
bool LoadMenuTemplate(const QString& xmlPath, const QString& basePath, MenuTemplate* out, QString* why);

// The template XML's folder with a trailing '/'.
QString TemplateFolderOf(const QString& xmlPath);

} // namespace discmenu
