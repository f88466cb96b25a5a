#include "authoring/jobs/EncodeRunState.h"

CZKWSingleFlag& DvdEncodeGuard()
{
    static CZKWSingleFlag flag(QStringLiteral("DVDEncodeAndBurn"));
    return flag;
}
