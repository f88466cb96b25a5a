#include "platform/core/RegularFile.h"

#include <sys/stat.h>

#include <QFile>

namespace qfu {

bool IsRegularFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // stat follows links, so a link to a photo counts as the photo.
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace qfu
