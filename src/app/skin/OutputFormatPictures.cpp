#include "app/skin/OutputFormatPictures.h"

#include <iterator>

int PictureOfProfileGroup(const QString& folder)
{
    constexpr int kFirstGroupPicture = 5;
    static const char* const kinds[] = {"MP4", "AVI", "DVD", "VCD", "SVCD"};
    for (int i = 0; i < int(std::size(kinds)); ++i)
        if (folder.compare(QLatin1String(kinds[i]), Qt::CaseInsensitive) == 0)
            return kFirstGroupPicture + i;
    return kFirstGroupPicture + int(std::size(kinds));
}
