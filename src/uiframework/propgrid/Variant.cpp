#include "uiframework/propgrid/Variant.h"

namespace {

CUIFVariant make(VARENUM vt)
{
    CUIFVariant v;
    v.vt = vt;
    return v;
}

} // namespace

CUIFVariant CUIFVariant::I2(std::int16_t v)
{
    CUIFVariant r = make(VT_I2);
    r.iVal = v;
    return r;
}

CUIFVariant CUIFVariant::UI2(std::uint16_t v)
{
    CUIFVariant r = make(VT_UI2);
    r.uiVal = v;
    return r;
}

CUIFVariant CUIFVariant::I4(std::int32_t v)
{
    CUIFVariant r = make(VT_I4);
    r.lVal = v;
    return r;
}

CUIFVariant CUIFVariant::Int(std::int32_t v)
{
    CUIFVariant r = make(VT_INT);
    r.intVal = v;
    return r;
}

CUIFVariant CUIFVariant::UI4(std::uint32_t v)
{
    CUIFVariant r = make(VT_UI4);
    r.ulVal = v;
    return r;
}

CUIFVariant CUIFVariant::UInt(std::uint32_t v)
{
    CUIFVariant r = make(VT_UINT);
    r.uintVal = v;
    return r;
}

CUIFVariant CUIFVariant::R4(float v)
{
    CUIFVariant r = make(VT_R4);
    r.fltVal = v;
    return r;
}

CUIFVariant CUIFVariant::R8(double v)
{
    CUIFVariant r = make(VT_R8);
    r.dblVal = v;
    return r;
}

CUIFVariant CUIFVariant::Bstr(const QString& v)
{
    CUIFVariant r = make(VT_BSTR);
    r.bstrVal = v;
    return r;
}

CUIFVariant CUIFVariant::Bool(bool v)
{
    CUIFVariant r = make(VT_BOOL);
    r.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return r;
}

CUIFVariant CUIFVariant::UI1(std::uint8_t v)
{
    CUIFVariant r = make(VT_UI1);
    r.bVal = v;
    return r;
}

QString CUIFVariant::ToText() const
{
    switch (vt) {
    case VT_I2: return QString::number(iVal);
    case VT_UI2: return QString::number(uiVal);
    case VT_I4: return QString::number(lVal);
    case VT_INT: return QString::number(intVal);
    case VT_UI4: return QString::number(ulVal);
    case VT_UINT: return QString::number(uintVal);
    case VT_R4: return QString::number(double(fltVal));
    case VT_R8: return QString::number(dblVal);
    case VT_BSTR: return bstrVal;
    case VT_BOOL: return boolVal ? QStringLiteral("True") : QStringLiteral("False");
    case VT_UI1: return QString::number(bVal);
    default: return QString();
    }
}
