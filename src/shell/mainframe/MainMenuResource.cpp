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
                 {I::Item(QStringLiteral("&Add Photos..."), ID_ADD_PHOTOS),
                  I::Item(QStringLiteral("Add &Video Clips..."), ID_ADD_VIDEO_CLIPS),
                  I::Item(QStringLiteral("Add Background &Music..."), ID_ADD_BACKGROUND_MUSIC), I::Separator(),
                  I::Item(QStringLiteral("&Remove Photos"), ID_REMOVE_PHOTOS),
                  I::Item(QStringLiteral("Re&move All Photos"), ID_REMOVE_ALL_PHOTOS),
                  I::Item(QStringLiteral("Select All Ph&otos"), ID_SELECT_ALL_PHOTOS), I::Separator(),
                  I::Item(QStringLiteral("Add &Text or Artclip"), ID_ADD_TEXT_OR_ARTCLIP),
                  I::Item(QStringLiteral("&Custom Transition && Pan && Zoom ..."), ID_CUSTOM_TRANSITION),
                  I::Item(QStringLiteral("Auto Adjust &Exposure"), ID_AUTO_ADJUST_EXPOSURE),
                  I::Item(QStringLiteral("Rotate &90 Degree Clockwise"), ID_ROTATE_CW),
                  I::Item(QStringLiteral("&Rotate 90 Degree Counterclockwise"), ID_ROTATE_CCW),
                  I::Item(QStringLiteral("&Set as Album Thumbnail"), ID_SET_ALBUM_THUMBNAIL),
                  I::Item(QStringLiteral("Randomize S&lide Order"), ID_RANDOMIZE_SLIDE_ORDER)}),
        I::Popup(QStringLiteral("&Album"),
                 {I::Item(QStringLiteral("&New Album"), ID_NEW_ALBUM),
                  I::Item(QStringLiteral("&Delete Album"), ID_DELETE_ALBUM),
                  I::Item(QStringLiteral("&Property of Album"), ID_ALBUM_PROPERTY), I::Separator(),
                  I::Item(QStringLiteral("Batch &Collect"), ID_BATCH_COLLECT), I::Separator(),
                  I::Item(QStringLiteral("Album Pre&view"), ID_ALBUM_PREVIEW),
                  I::Item(QStringLiteral("Display Album with &Full Screen"), ID_DISPLAY_FULL_SCREEN)}),
        I::Popup(QStringLiteral("&Create"),
                 {I::Item(QStringLiteral("Create &DVD Video Disc"), ID_CREATE_DVD),
                  I::Item(QStringLiteral("Create &VCD 2.0 Still Images Video Disc"), ID_CREATE_VCD),
                  I::Item(QStringLiteral("Create &SVCD Video Disc"), ID_CREATE_SVCD),
                  I::Item(QStringLiteral("Create Blu-ray Disc"), ID_CREATE_BLURAY),
                  I::Item(QStringLiteral("Create &Web Album"), ID_CREATE_WEBALBUM), I::Separator()}),
        I::Popup(QStringLiteral("&Menu"),
                 {I::Item(QStringLiteral("Add Menu Background &Music"), ID_MENU_ADD_BACKGROUND_MUSIC),
                  I::Item(QStringLiteral("Add Menu Background &Images"), ID_MENU_ADD_BACKGROUND_IMAGES),
                  I::Item(QStringLiteral("&Edit Menu Layout"), ID_MENU_EDIT_LAYOUT),
                  I::Item(QStringLiteral("DVD Menu &Navigator"), ID_MENU_NAVIGATOR),
                  I::Item(QStringLiteral("&Preview All"), ID_MENU_PREVIEW_ALL), I::Separator(),
                  I::Item(QStringLiteral("More DVD Menu Template..."), ID_MORE_MENU_TEMPLATES)}),
        I::Popup(QStringLiteral("&View"),
                 {I::Item(QStringLiteral("Or&ganize Photos view"), ID_VIEW_ORGANIZE),
                  I::Item(QStringLiteral("&Choose Menus view"), ID_VIEW_MENUS),
                  I::Item(QStringLiteral("&Burn DVD view"), ID_VIEW_BURN), I::Separator(),
                  I::Item(QStringLiteral("&Show File Folder List Panel"), ID_TOGGLE_FOLDER_PANEL), I::Separator(),
                  I::Item(QStringLiteral("TV Aspect Ratio:  4 x 3"), ID_TV_ASPECT_4X3),
                  I::Item(QStringLiteral("TV Aspect Ratio: 16 x 9(widescreen)"), ID_TV_ASPECT_16X9),
                  I::Item(QStringLiteral("TV Aspect Ratio: None"), ID_TV_ASPECT_NONE), I::Separator(),
                  I::Item(QStringLiteral("Photo Scale to Fit"), ID_PHOTO_SCALE_FIT),
                  I::Item(QStringLiteral("Photo Scale to Fill"), ID_PHOTO_SCALE_FILL), I::Separator(),
                  I::Popup(QStringLiteral("&Language"),
                           {I::Item(QStringLiteral("Auto Selected"), ID_LANGUAGE_AUTO), I::Separator()})}),
        I::Popup(QStringLiteral("&Burn"),
                 {I::Item(QStringLiteral("DVD/CD &File System Options"), ID_FILE_SYSTEM_OPTIONS),
                  I::Item(QStringLiteral("TV System Options"), ID_TV_SYSTEM_OPTIONS),
                  I::Item(QStringLiteral("DVD/CD Recorder Options"), ID_RECORDER_OPTIONS),
                  I::Item(QStringLiteral("Encode Parameters Setting Options"), ID_ENCODE_OPTIONS)}),
        I::Popup(QStringLiteral("&Tools"),
                 {I::Item(QStringLiteral("&Options..."), ID_TOOLS_OPTIONS), I::Separator(),
                  I::Item(QStringLiteral("&Audio CD Ripper"), ID_AUDIO_CD_RIPPER),
                  I::Item(QStringLiteral("Sound &Recorder"), ID_SOUND_RECORDER), I::Separator(),
                  I::Item(QStringLiteral("Explore &Temporary Folder"), ID_EXPLORE_TEMP_FOLDER)}),
        I::Popup(QStringLiteral("&Help"),
                 {I::Item(QStringLiteral("Contents\t\tF1"), ID_HELP_CONTENTS),
                  I::Item(QStringLiteral("&Website"), ID_HELP_WEBSITE), I::Separator(),
                  I::Item(QStringLiteral("Check for upgrades..."), ID_CHECK_UPGRADES), I::Separator(),
                  I::Item(QStringLiteral("About"), ID_APP_ABOUT)}),
    };
}

// The menu's small pictures, 16 x 15 cells drawn here so they stay crisp and
// match the skin's palette.
ToolbarResource mainToolbar()
{
    const QList<UINT> commands
        = {ID_FILE_NEW,  ID_FILE_OPEN,    ID_FILE_SAVE, ID_ADD_PHOTOS, ID_ADD_VIDEO_CLIPS, ID_ADD_BACKGROUND_MUSIC,
           ID_NEW_ALBUM, ID_DELETE_ALBUM, ID_ROTATE_CW, ID_ROTATE_CCW, ID_TOOLS_OPTIONS,   ID_APP_ABOUT};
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
        case ID_ADD_PHOTOS:
        case ID_ADD_VIDEO_CLIPS:
            p.setBrush(commands[i] == ID_ADD_PHOTOS ? QColor(0x7f, 0xb8, 0x6a) : QColor(0x55, 0x55, 0x66));
            p.drawRoundedRect(QRectF(r.left(), r.top() + 1, 13, 10), 1.5, 1.5);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(r.left() + 9.5, r.top() + 4), 1.5, 1.5);
            break;
        case ID_ADD_BACKGROUND_MUSIC: { // a note
            p.setBrush(ink);
            p.drawEllipse(QPointF(r.left() + 4, r.bottom() - 2), 2.5, 2);
            p.drawLine(QPointF(r.left() + 6.5, r.bottom() - 2), QPointF(r.left() + 6.5, r.top()));
            p.drawLine(QPointF(r.left() + 6.5, r.top()), QPointF(r.left() + 11, r.top() + 2));
            break;
        }
        case ID_NEW_ALBUM: // new album: a plus
            p.setPen(QPen(accent, 2.2));
            p.drawLine(QPointF(r.center().x(), r.top() + 1), QPointF(r.center().x(), r.bottom() - 1));
            p.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.right() - 1, r.center().y()));
            break;
        case ID_DELETE_ALBUM: // delete: a cross
            p.setPen(QPen(QColor(0xc6, 0x45, 0x3d), 2.2));
            p.drawLine(r.topLeft() + QPointF(2, 1), r.bottomRight() - QPointF(2, 1));
            p.drawLine(r.topRight() + QPointF(-2, 1), r.bottomLeft() + QPointF(2, -1));
            break;
        case ID_ROTATE_CW: // rotate clockwise
        case ID_ROTATE_CCW: { // rotate counter-clockwise
            QPainterPath arc;
            const bool cw = commands[i] == ID_ROTATE_CW;
            arc.arcMoveTo(r.adjusted(1, 1, -1, -1), cw ? 150 : 30);
            arc.arcTo(r.adjusted(1, 1, -1, -1), cw ? 150 : 30, cw ? -240 : 240);
            p.setPen(QPen(accent, 1.6));
            p.drawPath(arc);
            break;
        }
        case ID_TOOLS_OPTIONS: // options: a gear-like ring
            p.setPen(QPen(ink, 2.4, Qt::DotLine));
            p.drawEllipse(r.center(), 5, 5);
            p.setPen(QPen(ink, 1.2));
            p.drawEllipse(r.center(), 2, 2);
            break;
        case ID_APP_ABOUT: // about: an "i"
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
