// The disc-menu template reader over an arbitrary template file.

#include "FuzzSupport.h"

#include "authoring/menu/engine/MenuTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("menu.xml"), data, size);
    discmenu::MenuTemplate menu;
    QString why;
    if (discmenu::LoadMenuTemplate(path, QString(), &menu, &why)) {
        for (const discmenu::AlbumSlot& slot : menu.albumSlots)
            (void)slot.thumbnail.united(slot.text);
        (void)menu.MediaPath(menu.background.image);
    }
    return 0;
}
