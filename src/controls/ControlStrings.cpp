#include "controls/ControlStrings.h"

namespace {

std::function<QString(UINT)>& loader()
{
    static std::function<QString(UINT)> l;
    return l;
}

} // namespace

void SetControlStringLoader(std::function<QString(UINT)> l)
{
    loader() = std::move(l);
}

QString LoadControlString(UINT id)
{
    return loader() ? loader()(id) : QString();
}
