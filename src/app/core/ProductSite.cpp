#include "app/core/ProductSite.h"

QString GetProductWebsite()
{
    return QStringLiteral("https://www.glennary-vivoduvevevo.com/");
}
