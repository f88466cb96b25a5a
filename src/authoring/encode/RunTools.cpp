#include "authoring/encode/RunTools.h"

QStringList DvdRunTools(bool makesImage)
{
    QStringList tools{QStringLiteral("ffmpeg"), QStringLiteral("mplex"), QStringLiteral("spumux"),
                      QStringLiteral("dvdauthor")};
    if (makesImage)
        tools << QStringLiteral("genisoimage");
    return tools;
}

QStringList VcdRunTools(bool svcd)
{
    QStringList tools{QStringLiteral("mpeg2enc"), QStringLiteral("mplex")};
    if (svcd)
        tools << QStringLiteral("ffmpeg") << QStringLiteral("spumux");
    return tools;
}

QStringList VideoFileRunTools()
{
    return {QStringLiteral("ffmpeg")};
}
