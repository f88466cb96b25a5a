#pragma once
// Menus and toolbar strips for the menu tests, drawn for real.

#include "controls/menu/MenuResource.h"

#include <QImage>
#include <QPainter>

namespace menutest {

constexpr UINT kMenuId = 191;
constexpr UINT kToolbarId = 269;
constexpr UINT kNew = 57600, kOpen = 57601, kSave = 57603, kExit = 57665;
constexpr UINT kOrganize = 32785, kMenus = 32786, kBurn = 32787;
constexpr UINT kNewAlbum = 32790, kAddPhotos = 32789;

// File, View (radio-like view commands), Organize with a nested popup that
// repeats a command.
inline MenuTemplate sampleMenu()
{
    using I = MenuTemplateItem;
    return {
        I::Popup("&File", {I::Item("&New Project\tCtrl+N", kNew), I::Item("&Open...\tCtrl+O", kOpen),
                           I::Item("&Save\tCtrl+S", kSave), I::Separator(), I::Separator(),
                           I::Item("E&xit", kExit)}),
        I::Popup("&View", {I::Item("Or&ganize Photos view", kOrganize, MF_CHECKED),
                           I::Item("&Choose Menus view", kMenus), I::Item("&Burn DVD view", kBurn, MF_GRAYED)}),
        I::Popup("&Organize", {I::Item("&New Album", kNewAlbum),
                               I::Popup("&More", {I::Item("&Add Photos...", kAddPhotos), I::Item("Again", kSave)})}),
    };
}

// A toolbar strip on white (the mask colour the owners set): button n is a
// solid square of colours[n] with a one-pixel white margin.
inline ToolbarResource sampleToolbar(const QList<UINT>& buttons, const QList<QColor>& colours)
{
    ToolbarResource t;
    t.buttons = buttons;
    QImage strip(16 * int(colours.size()), 15, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < colours.size(); ++i)
        p.fillRect(16 * i + 1, 1, 14, 13, colours[i]);
    p.end();
    t.bitmap = strip;
    return t;
}

} // namespace menutest
