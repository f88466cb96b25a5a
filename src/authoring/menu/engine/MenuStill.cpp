#include "authoring/menu/engine/MenuStill.h"

#include "authoring/menu/engine/MenuPainter.h"
#include "datamodel/DVDProject.h"

std::vector<StillMenuPage> RenderStillMenuPages(const discmenu::MenuTemplate& menuTemplate, CDVDProject* project,
                                                QSize size, bool wide, const std::vector<int>* albums)
{
    discmenu::MenuPictureCache cache;
    discmenu::MenuPageInput in;
    in.menuTemplate = &menuTemplate;
    in.project = project;
    in.albums = albums;
    in.geometry.wide = wide;
    in.cache = &cache;
    const int pages = discmenu::MenuPageCount(
        menuTemplate, albums ? int(albums->size()) : project ? project->GetAlbumCount() : 0);
    std::vector<StillMenuPage> out;
    for (int i = 0; i < pages; ++i) {
        in.page = i;
        const std::unique_ptr<discmenu::MenuPage> page = discmenu::BuildMenuPage(in);
        StillMenuPage still;
        still.picture = discmenu::RenderMenuPage(*page, size);
        const std::vector<discmenu::MenuButtonArea> areas = page->Buttons();
        const std::vector<QRect> rects = discmenu::ButtonRectsAt(*page, size);
        for (size_t b = 0; b < areas.size(); ++b) {
            StillMenuButton button;
            button.kind = areas[b].kind == discmenu::MenuButtonArea::Album      ? StillMenuButton::Album
                          : areas[b].kind == discmenu::MenuButtonArea::Previous ? StillMenuButton::Previous
                                                                                : StillMenuButton::Next;
            button.album = areas[b].album;
            button.rect = rects[b];
            still.buttons.push_back(button);
        }
        out.push_back(std::move(still));
    }
    return out;
}
