#include "shell/mainframe/MainMenuResource.h"

#include "controls/menu/MenuResource.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using I = MenuTemplateItem;

MenuTemplate mainMenu()
{
    return {
        I::Popup(QStringLiteral("&File"),
                 {I::Item(QStringLiteral("&New Project\t\tCtrl+N"), ID_FILE_NEW),
                  I::Item(QStringLiteral("&Open\tCtrl+O"), ID_FILE_OPEN),
                  I::Item(QStringLiteral("&Save\tCtrl+S"), ID_FILE_SAVE),
                  I::Item(QStringLiteral("Save &As..."), ID_FILE_SAVE_AS), I::Separator(),
                  I::Popup(QStringLiteral("Recent &Files"),
                           {I::Item(QStringLiteral("Recent File"), ID_FILE_MRU_FIRST, MF_GRAYED)}),
                  I::Item(QStringLiteral("&Reset Recent File List"), ID_RESET_RECENT_FILES), I::Separator(),
                  I::Item(QStringLiteral("&Exit"), ID_APP_EXIT_MAIN)}),
        I::Popup(QStringLiteral("&Organize"),
                 {I::Item(QStringLiteral("&Add Photos..."), 32789),
                  I::Item(QStringLiteral("Add &Video Clips..."), 33996),
                  I::Item(QStringLiteral("Add Background &Music..."), 32807), I::Separator(),
                  I::Item(QStringLiteral("&Remove Photos"), 32853),
                  I::Item(QStringLiteral("Re&move All Photos"), 32854),
                  I::Item(QStringLiteral("Select All Ph&otos"), 32879), I::Separator(),
                  I::Item(QStringLiteral("Add &Text or Artclip"), 32858),
                  I::Item(QStringLiteral("&Custom Transition && Pan && Zoom ..."), 33926),
                  I::Item(QStringLiteral("Auto Adjust &Exposure"), 32857),
                  I::Item(QStringLiteral("Rotate &90 Degree Clockwise"), 32855),
                  I::Item(QStringLiteral("&Rotate 90 Degree Counterclockwise"), 32856),
                  I::Item(QStringLiteral("&Set as Album Thumbnail"), 32860),
                  I::Item(QStringLiteral("Randomize S&lide Order"), 32859)}),
        I::Popup(QStringLiteral("&Album"),
                 {I::Item(QStringLiteral("&New Album"), 32790), I::Item(QStringLiteral("&Delete Album"), 32802),
                  I::Item(QStringLiteral("&Property of Album"), 32851), I::Separator(),
                  I::Item(QStringLiteral("Batch &Collect"), 32821), I::Separator(),
                  I::Item(QStringLiteral("Album Pre&view"), 32852),
                  I::Item(QStringLiteral("Display Album with &Full Screen"), 32822)}),
        I::Popup(QStringLiteral("&Create"),
                 {I::Item(QStringLiteral("Create &DVD Video Disc"), ID_CREATE_DVD),
                  I::Item(QStringLiteral("Create &VCD 2.0 Still Images Video Disc"), ID_CREATE_VCD),
                  I::Item(QStringLiteral("Create &SVCD Video Disc"), ID_CREATE_SVCD),
                  I::Item(QStringLiteral("Create Blu-ray Disc"), ID_CREATE_BLURAY),
                  I::Item(QStringLiteral("Create &Web Album"), ID_CREATE_WEBALBUM), I::Separator()}),
        I::Popup(QStringLiteral("&Menu"),
                 {I::Item(QStringLiteral("Add Menu Background &Music"), 32844),
                  I::Item(QStringLiteral("Add Menu Background &Images"), 32845),
                  I::Item(QStringLiteral("&Edit Menu Layout"), 32846),
                  I::Item(QStringLiteral("DVD Menu &Navigator"), 33930),
                  I::Item(QStringLiteral("&Preview All"), 32847), I::Separator(),
                  I::Item(QStringLiteral("More DVD Menu Template..."), 33979)}),
        I::Popup(QStringLiteral("&View"),
                 {I::Item(QStringLiteral("Or&ganize Photos view"), ID_VIEW_ORGANIZE),
                  I::Item(QStringLiteral("&Choose Menus view"), ID_VIEW_MENUS),
                  I::Item(QStringLiteral("&Burn DVD view"), ID_VIEW_BURN), I::Separator(),
                  I::Item(QStringLiteral("&Show File Folder List Panel"), 32803), I::Separator(),
                  I::Item(QStringLiteral("TV Aspect Ratio:  4 x 3"), 33984),
                  I::Item(QStringLiteral("TV Aspect Ratio: 16 x 9(widescreen)"), 33985),
                  I::Item(QStringLiteral("TV Aspect Ratio: None"), 33986), I::Separator(),
                  I::Item(QStringLiteral("Photo Scale to Fit"), 33997),
                  I::Item(QStringLiteral("Photo Scale to Fill"), 33998), I::Separator(),
                  I::Popup(QStringLiteral("&Language"),
                           {I::Item(QStringLiteral("Auto Selected"), 33990), I::Separator()})}),
        I::Popup(QStringLiteral("&Burn"),
                 {I::Item(QStringLiteral("DVD/CD &File System Options"), 32848),
                  I::Item(QStringLiteral("TV System Options"), 32849),
                  I::Item(QStringLiteral("DVD/CD Recorder Options"), 32850),
                  I::Item(QStringLiteral("Encode Parameters Setting Options"), 33946)}),
        I::Popup(QStringLiteral("&Tools"),
                 {I::Item(QStringLiteral("&Options..."), 32788), I::Separator(),
                  I::Item(QStringLiteral("&Audio CD Ripper"), 33933),
                  I::Item(QStringLiteral("Sound &Recorder"), 33934), I::Separator(),
                  I::Item(QStringLiteral("Explore &Temporary Folder"), 33922)}),
        I::Popup(QStringLiteral("&Help"),
                 {I::Item(QStringLiteral("Contents\t\tF1"), 32795), I::Item(QStringLiteral("&Website"), 32799),
                  I::Separator(), I::Item(QStringLiteral("Check for upgrades..."), 32801), I::Separator(),
                  I::Item(QStringLiteral("About"), 32792)}),
    };
}

// The menu's small pictures, 16 x 15 cells drawn here so they stay crisp and
// match the skin's palette.
ToolbarResource mainToolbar()
{
    const QList<UINT> commands = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 32789, 33996, 32807,
                                  32790,       32802,        32855,        32856, 32788, 32792};
    ToolbarResource tb;
    tb.buttons = commands;
    tb.bitmap = QImage(16 * int(commands.size()), 15, QImage::Format_RGB32);
    tb.bitmap.fill(Qt::white); // white is the mask colour of the menu images
    QPainter p(&tb.bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x2f, 0x5d, 0x8c), accent(0x3d, 0x8b, 0xd9), warm(0xe0, 0x9a, 0x3a);
    auto cell = [&](int i) { return QRectF(16 * i + 1.5, 1.5, 13, 12); };
    for (int i = 0; i < int(commands.size()); ++i) {
        const QRectF r = cell(i);
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::NoBrush);
        switch (commands[i]) {
        case ID_FILE_NEW: // a page with a folded corner
            p.setBrush(QColor(0xf4, 0xf7, 0xfb));
            p.drawPolygon(QPolygonF({r.topLeft() + QPointF(2, 0), r.topLeft() + QPointF(8, 0),
                                     r.topLeft() + QPointF(11, 3), r.bottomLeft() + QPointF(11, 0),
                                     r.bottomLeft() + QPointF(2, 0)}));
            break;
        case ID_FILE_OPEN: // a folder
            p.setBrush(warm);
            p.drawRoundedRect(QRectF(r.left(), r.top() + 3, 13, 9), 1.5, 1.5);
            break;
        case ID_FILE_SAVE: // a disk
            p.setBrush(accent);
            p.drawRoundedRect(QRectF(r.left() + 0.5, r.top(), 12, 12), 1.5, 1.5);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(r.left() + 3, r.top() + 1, 6, 4));
            break;
        case 32789: // photos
        case 33996: // video clips
            p.setBrush(commands[i] == 32789 ? QColor(0x7f, 0xb8, 0x6a) : QColor(0x55, 0x55, 0x66));
            p.drawRoundedRect(QRectF(r.left(), r.top() + 1, 13, 10), 1.5, 1.5);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(r.left() + 9.5, r.top() + 4), 1.5, 1.5);
            break;
        case 32807: { // a note
            p.setBrush(ink);
            p.drawEllipse(QPointF(r.left() + 4, r.bottom() - 2), 2.5, 2);
            p.drawLine(QPointF(r.left() + 6.5, r.bottom() - 2), QPointF(r.left() + 6.5, r.top()));
            p.drawLine(QPointF(r.left() + 6.5, r.top()), QPointF(r.left() + 11, r.top() + 2));
            break;
        }
        case 32790: // new album: a plus
            p.setPen(QPen(accent, 2.2));
            p.drawLine(QPointF(r.center().x(), r.top() + 1), QPointF(r.center().x(), r.bottom() - 1));
            p.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.right() - 1, r.center().y()));
            break;
        case 32802: // delete: a cross
            p.setPen(QPen(QColor(0xc6, 0x45, 0x3d), 2.2));
            p.drawLine(r.topLeft() + QPointF(2, 1), r.bottomRight() - QPointF(2, 1));
            p.drawLine(r.topRight() + QPointF(-2, 1), r.bottomLeft() + QPointF(2, -1));
            break;
        case 32855: // rotate clockwise
        case 32856: { // rotate counter-clockwise
            QPainterPath arc;
            const bool cw = commands[i] == 32855;
            arc.arcMoveTo(r.adjusted(1, 1, -1, -1), cw ? 150 : 30);
            arc.arcTo(r.adjusted(1, 1, -1, -1), cw ? 150 : 30, cw ? -240 : 240);
            p.setPen(QPen(accent, 1.6));
            p.drawPath(arc);
            break;
        }
        case 32788: // options: a gear-like ring
            p.setPen(QPen(ink, 2.4, Qt::DotLine));
            p.drawEllipse(r.center(), 5, 5);
            p.setPen(QPen(ink, 1.2));
            p.drawEllipse(r.center(), 2, 2);
            break;
        case 32792: // about: an "i"
            p.setBrush(accent);
            p.setPen(Qt::NoPen);
            p.drawEllipse(r.center(), 6, 6);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(r.center().x() - 0.9, r.center().y() - 1.5, 1.8, 5));
            p.drawEllipse(QPointF(r.center().x(), r.center().y() - 3.5), 1.1, 1.1);
            break;
        }
    }
    return tb;
}

} // namespace

void RegisterMainMenuResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterMenuResource(IDR_MAINMENU, mainMenu());
    RegisterToolbarResource(IDR_MAINMENU_TOOLBAR, mainToolbar());
}
