#pragma once
// The disc menu as still pictures, for discs whose menus are pictures with
// numbered choices rather than highlighted buttons (Video CD and Super Video
// CD play-back control): one picture per page at the size asked, and where
// each choice of the page lies on it.
//
// A page's choices are its DVD buttons in the same order: its album buttons,
// then previous page, then next page.

#include "authoring/menu/engine/MenuPage.h"
#include "authoring/menu/engine/MenuTemplate.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

class CDVDProject;

struct StillMenuButton {
    enum Kind { Album, Previous, Next };
    Kind kind = Album;
    int album = -1; // project index of an album choice
    QRect rect;     // on the picture
};

struct StillMenuPage {
    QImage picture;
    std::vector<StillMenuButton> buttons;
};

// Every page of the menu of project with the template at size (a 4:3
// picture, or 16:9 when wide). Motion backgrounds show their first frame.
// albums: the project indexes of the albums offered (null: all); a button's
// album is then its place in that list.
std::vector<StillMenuPage> RenderStillMenuPages(const discmenu::MenuTemplate& menuTemplate, CDVDProject* project,
                                                QSize size, bool wide = false,
                                                const std::vector<int>* albums = nullptr);
