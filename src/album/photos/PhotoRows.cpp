#include "album/photos/PhotoRows.h"

#include "album/photos/PhotoListCtrl.h"
#include "app/core/Helpers.h"
#include "datamodel/DVDImage.h"

QString PhotoRowLabel(int row)
{
    return QString::asprintf("%04d", row + 1);
}

QString FormatPhotoDimensions(int width, int height)
{
    return QString::asprintf("%5d x %d", width, height);
}

qint64 PhotoColumnValue(int column, const QString& text)
{
    if (column == photorow::Size) {
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits.append(c);
        return digits.toLongLong();
    }
    if (column == photorow::Dimensions) {
        const QStringList parts = text.split(QLatin1Char('x'));
        if (parts.size() != 2)
            return 0;
        return (parts[0].trimmed().toLongLong() << 32) + parts[1].trimmed().toLongLong();
    }
    return 0;
}

void FillPhotoRow(CPhotoListCtrl& list, int row, const CDVDImage* slide)
{
    if (!slide || slide->Get_nWidth() <= 0)
        return;
    const QString path = slide->Get_strPathName();
    const qsizetype sep = path.lastIndexOf(QLatin1Char('/'));
    list.SetItemText(row, photorow::Date, slide->Get_strPhotoDateTime(0));
    list.SetItemText(row, photorow::Dimensions, FormatPhotoDimensions(slide->Get_nWidth(), slide->Get_nHeight()));
    list.SetItemText(row, photorow::Name, path.mid(sep + 1));
    list.SetItemText(row, photorow::Path, sep >= 0 ? path.left(sep) : QString());
    list.SetItemText(row, photorow::Size, FormatKilobytes(int(std::min<qint64>(slide->Get_llFileSize(), INT_MAX))));
}
