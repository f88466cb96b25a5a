#include "authoring/encode/EncodeRunState.h"

CZKWSingleFlag& DvdEncodeGuard()
{
    static CZKWSingleFlag flag(QStringLiteral("DVDEncodeAndBurn"));
    return flag;
}
