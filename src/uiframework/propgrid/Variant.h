#pragma once
// A typed value of a property item: one of the number, text and truth types
// that the property grid formats and parses (the OLE variant types, with
// their type numbers), or empty. Text is held as a QString.

#include "platform/core/WinTypes.h"

#include <QString>

#include <cstdint>

enum VARENUM : unsigned short {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_DATE = 7, // a type the grid has no editor for
};

constexpr std::int16_t VARIANT_TRUE = -1;
constexpr std::int16_t VARIANT_FALSE = 0;

struct CUIFVariant {
    VARENUM vt = VT_EMPTY;
    union {
        std::int16_t iVal;
        std::uint16_t uiVal;
        std::int32_t lVal;
        std::int32_t intVal;
        std::uint32_t ulVal;
        std::uint32_t uintVal;
        float fltVal;
        double dblVal;
        std::int16_t boolVal;
        std::uint8_t bVal;
    };
    QString bstrVal;

    CUIFVariant()
        : dblVal(0)
    {
    }

    static CUIFVariant I2(std::int16_t v);
    static CUIFVariant UI2(std::uint16_t v);
    static CUIFVariant I4(std::int32_t v);
    static CUIFVariant Int(std::int32_t v);
    static CUIFVariant UI4(std::uint32_t v);
    static CUIFVariant UInt(std::uint32_t v);
    static CUIFVariant R4(float v);
    static CUIFVariant R8(double v);
    static CUIFVariant Bstr(const QString& v);
    static CUIFVariant Bool(bool v);
    static CUIFVariant UI1(std::uint8_t v);

    BOOL IsEmpty() const { return vt == VT_EMPTY ? TRUE : FALSE; }
    void Clear() { *this = CUIFVariant(); }

    // The value as text, as a conversion to a text variant gives it: numbers
    // in plain decimal, a truth value as "True" or "False", text unchanged,
    // empty for an empty value.
    QString ToText() const;
};
