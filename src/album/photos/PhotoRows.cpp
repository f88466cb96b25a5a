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
    if (!slide)
        return;
    // Size, date and dimensions come with the thumbnail; a file that cannot
    // be read never gets them, yet its row still names the file, so that the
    // user can find the slide that shows nothing. A colour slide has no file
    // of the user's to name.
    const bool read = slide->Get_nWidth() > 0;
    if (!read && slide->Get_nImageType() == CDVDImage::TypeColor)
        return;
    const QString path = slide->Get_strPathName();
    const qsizetype sep = path.lastIndexOf(QLatin1Char('/'));
    QString texts[CPhotoListCtrl::kColumnCount - 1];
    texts[photorow::Name - 1] = path.mid(sep + 1);
    if (read) {
        texts[photorow::Size - 1] = FormatKilobytes(int(std::min<qint64>(slide->Get_llFileSize(), INT_MAX)));
        texts[photorow::Date - 1] = slide->Get_strPhotoDateTime(0);
        texts[photorow::Dimensions - 1] = FormatPhotoDimensions(slide->Get_nWidth(), slide->Get_nHeight());
    }
    texts[photorow::Path - 1] = sep >= 0 ? path.left(sep) : QString();
    list.SetItemDetails(row, texts);
}
