#pragma once
// The texts of a photo list row, shared by every place that makes rows.
// Columns: 0 "#", 1 name, 2 size, 3 photo or file date, 4 dimensions, 5 path.

#include <QString>

class CDVDImage;
class CPhotoListCtrl;

namespace photorow {
enum Column { Number = 0, Name = 1, Size = 2, Date = 3, Dimensions = 4, Path = 5 };
}

// "0001" for row 0.
QString PhotoRowLabel(int row);
// "  640 x 480": the width padded on the left with spaces to five characters.
QString FormatPhotoDimensions(int width, int height);
// The numbers shown in a size or dimensions text, for sorting by value:
// "1,234 KB" gives 1234; "  640 x 480" gives 640 * 2^32 + 480.
qint64 PhotoColumnValue(int column, const QString& text);
// Fills columns 1 to 5 of row from the slide when its dimensions are known.
void FillPhotoRow(CPhotoListCtrl& list, int row, const CDVDImage* slide);
