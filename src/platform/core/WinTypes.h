#pragma once
// The small vocabulary of fixed-width types that the program's interfaces use.
// The program's contracts speak of BOOL results (nonzero is success), DWORD
// values, message parameters and colour references; these aliases keep those
// contracts readable without pulling in any system header.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONGLONG = std::uint64_t;
using LONGLONG = std::int64_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// 0x00BBGGRR, as colour references are stored in settings and project files.
using COLORREF = std::uint32_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xff) | (COLORREF(g & 0xff) << 8) | (COLORREF(b & 0xff) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xff); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xff); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xff); }

constexpr WORD LOWORD(std::uintptr_t v) { return WORD(v & 0xffff); }
constexpr WORD HIWORD(std::uintptr_t v) { return WORD((v >> 16) & 0xffff); }
constexpr DWORD MAKELONG(int lo, int hi) { return DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16); }

// Message box types and answers, with the values callers store and compare.
enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONHAND = MB_ICONERROR,
    MB_ICONSTOP = MB_ICONERROR,
    MB_ICONEXCLAMATION = MB_ICONWARNING,
    MB_ICONASTERISK = MB_ICONINFORMATION,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_TYPEMASK = 0xf,
    MB_ICONMASK = 0xf0,
    MB_DEFMASK = 0xf00,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
