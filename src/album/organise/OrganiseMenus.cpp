#include "album/organise/OrganiseMenus.h"

#include "controls/menu/MenuResource.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using I = MenuTemplateItem;

I item(const char* text, UINT id)
{
    return I::Item(QString::fromUtf8(text), id);
}

MenuTemplate editorMenu()
{
    const I sep = I::Separator();
    return {
        // 0: the photo list. "Add Blank Image" is inserted at position 16.
        I::Popup(QStringLiteral("_editor_"),
                 {item("Remove\tDelete", ID_PHOTO_REMOVE),
                  item("Remove All", ID_PHOTO_REMOVE_ALL),
                  sep,
                  item("Select All\tCtrl+A", ID_PHOTO_SELECT_ALL),
                  sep,
                  item("Rotate 90 Degree Clockwise", ID_PHOTO_ROTATE_CW),
                  item("Rotate 90 Degree Counterclockwise", ID_PHOTO_ROTATE_CCW),
                  item("Toggle Auto-Adjust Exposure", ID_PHOTO_AUTO_EXPOSURE),
                  sep,
                  item("Add Text or Artclip On Pictures...", ID_PHOTO_ADD_TEXT),
                  item("Custom Transition && Pan && Zoom ...", ID_PHOTO_CUSTOM_TRANSITION),
                  item("Set as Album Thumbnail", ID_PHOTO_SET_THUMBNAIL),
                  sep,
                  item("Randomize Slide Order", ID_PHOTO_RANDOMIZE),
                  item("Rearrange to Current Viewing Slide Order", ID_PHOTO_VIEWING_ORDER),
                  sep,
                  item("Insert Black Slide", ID_PHOTO_BLACK_SLIDE),
                  item("Background Color of Color Slides...", ID_PHOTO_BACKGROUND_COLOUR),
                  sep,
                  item("Display Album with Full Screen", ID_ALBUM_FULL_SCREEN),
                  sep,
                  item("Details", ID_PHOTO_DETAILS),
                  item("Thumbnails", ID_PHOTO_THUMBNAILS)}),
        // 1: the explore bar's file list.
        I::Popup(
            QStringLiteral("_editor_file_"),
            {I::Popup(QStringLiteral("View"),
                      {item("Large Icons", ID_FILES_LARGE_ICONS), item("Small Icons", ID_FILES_SMALL_ICONS),
                       item("List", ID_FILES_LIST), item("Details", ID_FILES_DETAILS),
                       item("Thumbnails", ID_FILES_THUMBNAILS)}),
             I::Popup(QStringLiteral("Arrange Icons"),
                      {item("By Name", ID_FILES_BY_NAME), item("By Type", ID_FILES_BY_TYPE),
                       item("By Size", ID_FILES_BY_SIZE), item("By Date", ID_FILES_BY_DATE),
                       item("By Photo Date", ID_FILES_BY_PHOTO_DATE), item("By Photo Size", ID_FILES_BY_PHOTO_SIZE)}),
             sep, item("Add to Album", ID_FILES_ADD_TO_ALBUM), item("Add All", ID_FILES_ADD_ALL), sep,
             item("Select All\tCtrl+A", ID_PHOTO_SELECT_ALL)}),
        // 2: the album list.
        I::Popup(QStringLiteral("_editor_album"),
                 {item("New Album", ID_ALBUM_NEW), item("Delete Album", ID_ALBUM_DELETE),
                  item("Property of Album", ID_ALBUM_PROPERTIES), sep, item("Batch Collect", ID_ALBUM_BATCH_COLLECT),
                  sep, item("Display Album with Full Screen", ID_ALBUM_FULL_SCREEN)}),
        // 3, 4: transition and music lists.
        I::Popup(QStringLiteral("_editor_transition"),
                 {item("Apply to the Selected Photo", ID_TRANSITION_APPLY_SELECTED),
                  item("Apply to All Photos of the Album", ID_TRANSITION_APPLY_ALL)}),
        I::Popup(QStringLiteral("_editor_music"),
                 {item("Add background music", ID_MUSIC_ADD), item("Remove", ID_MUSIC_REMOVE),
                  item("Move up", ID_MUSIC_MOVE_UP), item("Move down", ID_MUSIC_MOVE_DOWN),
                  item("Trim selected music", ID_MUSIC_TRIM)}),
        // 5: the photo list bar's "more" button. "Add Blank Image" is inserted at position 1.
        I::Popup(QStringLiteral("_editor_more"),
                 {item("Insert Black Slide", ID_PHOTO_BLACK_SLIDE),
                  item("Background Color of Color Slides...", ID_PHOTO_BACKGROUND_COLOUR), sep,
                  item("Randomize Slide Order", ID_PHOTO_RANDOMIZE),
                  item("Rearrange to Current Viewing Slide Order", ID_PHOTO_VIEWING_ORDER), sep,
                  item("Set as Album Thumbnail", ID_PHOTO_SET_THUMBNAIL),
                  item("Toggle Auto-Adjust Exposure", ID_PHOTO_AUTO_EXPOSURE)}),
        // 6: blank images.
        I::Popup(QStringLiteral("_editor_blank_image"),
                 {item("More Colors ...", ID_BLANK_MORE_COLORS), item("Custom Blank Image ...", ID_BLANK_CUSTOM)}),
        // 7 to 10: the album options page.
        I::Popup(QStringLiteral("_editor_transition_700"),
                 {item("Apply to the Selected Photo", ID_TRANSITION_APPLY_SELECTED),
                  item("Apply to All Photos of the Album", ID_TRANSITION_APPLY_ALL), sep,
                  item("Random Transitions from the Subset...", ID_TRANSITION_RANDOM_SUBSET),
                  item("Random Transitions from All Effects", ID_TRANSITION_RANDOM_ALL),
                  item("No Transition Effects", ID_TRANSITION_NONE), sep,
                  item("&Show tooltips in Music && Transition list", ID_SHOW_LIST_TOOLTIPS)}),
        I::Popup(QStringLiteral("_editor_timeline_700"),
                 {item("Apply to the Selected Photo", ID_TRANSITION_APPLY_SELECTED),
                  item("Apply to All Photos of the Album", ID_TRANSITION_APPLY_ALL), sep,
                  item("Random Transitions from the Subset...", ID_TRANSITION_RANDOM_SUBSET),
                  item("Random Transitions from All Effects", ID_TRANSITION_RANDOM_ALL),
                  item("No Transition Effects", ID_TRANSITION_NONE)}),
        I::Popup(QStringLiteral("_editor_music_list_700"),
                 {item("Add background music", ID_MUSIC_ADD), item("Remove", ID_MUSIC_REMOVE),
                  item("Move up", ID_MUSIC_MOVE_UP), item("Move down", ID_MUSIC_MOVE_DOWN),
                  item("Trim selected music", ID_MUSIC_TRIM)}),
        I::Popup(QStringLiteral("_editor_tm_more"),
                 {item("Random Transitions from the Subset...", ID_TRANSITION_RANDOM_SUBSET),
                  item("Random Transitions from All Effects", ID_TRANSITION_RANDOM_ALL),
                  item("No Transition Effects", ID_TRANSITION_NONE), sep,
                  item("&Show tooltips in Music && Transition list", ID_SHOW_LIST_TOOLTIPS)}),
        // 11: the video album's media list.
        I::Popup(QStringLiteral("_editor_video_clips_dlg"),
                 {item("Remove\tDelete", ID_PHOTO_REMOVE), item("Remove All", ID_PHOTO_REMOVE_ALL),
                  item("Select All\tCtrl+A", ID_PHOTO_SELECT_ALL), sep, item("Details", ID_PHOTO_DETAILS),
                  item("Thumbnails", ID_PHOTO_THUMBNAILS)}),
    };
}

// Pictures for the album and photo commands, drawn so they stay crisp and
// match the main menu's.
ToolbarResource editorToolbar()
{
    const QList<UINT> commands
        = {ID_ALBUM_NEW,        ID_ALBUM_DELETE,      ID_ALBUM_PROPERTIES, ID_PHOTO_REMOVE, ID_PHOTO_ROTATE_CW,
           ID_PHOTO_ROTATE_CCW, ID_ALBUM_FULL_SCREEN, ID_MUSIC_ADD,        ID_MUSIC_REMOVE};
    ToolbarResource tb;
    tb.buttons = commands;
    tb.bitmap = QImage(16 * int(commands.size()), 15, QImage::Format_RGB32);
    tb.bitmap.fill(Qt::white); // the mask colour
    QPainter p(&tb.bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x2f, 0x5d, 0x8c), accent(0x3d, 0x8b, 0xd9), red(0xc6, 0x45, 0x3d);
    for (int i = 0; i < int(commands.size()); ++i) {
        const QRectF r(16 * i + 1.5, 1.5, 13, 12);
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::NoBrush);
        switch (commands[i]) {
        case ID_ALBUM_NEW: // new album: a plus
            p.setPen(QPen(accent, 2.2));
            p.drawLine(QPointF(r.center().x(), r.top() + 1), QPointF(r.center().x(), r.bottom() - 1));
            p.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.right() - 1, r.center().y()));
            break;
        case ID_ALBUM_DELETE: // delete album
        case ID_PHOTO_REMOVE: // remove photos
        case ID_MUSIC_REMOVE: // remove music
            p.setPen(QPen(red, 2.2));
            p.drawLine(r.topLeft() + QPointF(2, 1), r.bottomRight() - QPointF(2, 1));
            p.drawLine(r.topRight() + QPointF(-2, 1), r.bottomLeft() + QPointF(2, -1));
            break;
        case ID_ALBUM_PROPERTIES: // properties: a card with lines
            p.setBrush(QColor(0xf4, 0xf7, 0xfb));
            p.drawRoundedRect(r.adjusted(1, 0, -1, 0), 1.5, 1.5);
            p.drawLine(QPointF(r.left() + 3.5, r.top() + 4), QPointF(r.right() - 3.5, r.top() + 4));
            p.drawLine(QPointF(r.left() + 3.5, r.top() + 7), QPointF(r.right() - 5, r.top() + 7));
            break;
        case ID_PHOTO_ROTATE_CW:
        case ID_PHOTO_ROTATE_CCW: {
            QPainterPath arc;
            const bool cw = commands[i] == ID_PHOTO_ROTATE_CW;
            arc.arcMoveTo(r.adjusted(1, 1, -1, -1), cw ? 150 : 30);
            arc.arcTo(r.adjusted(1, 1, -1, -1), cw ? 150 : 30, cw ? -240 : 240);
            p.setPen(QPen(accent, 1.6));
            p.drawPath(arc);
            break;
        }
        case ID_ALBUM_FULL_SCREEN: // full screen: a frame with corners
            p.drawRect(r.adjusted(1, 1, -1, -1));
            p.setPen(QPen(accent, 1.6));
            p.drawLine(QPointF(r.left() + 3, r.top() + 3), QPointF(r.left() + 6, r.top() + 3));
            p.drawLine(QPointF(r.left() + 3, r.top() + 3), QPointF(r.left() + 3, r.top() + 6));
            p.drawLine(QPointF(r.right() - 3, r.bottom() - 3), QPointF(r.right() - 6, r.bottom() - 3));
            p.drawLine(QPointF(r.right() - 3, r.bottom() - 3), QPointF(r.right() - 3, r.bottom() - 6));
            break;
        case ID_MUSIC_ADD: // music
            p.setBrush(ink);
            p.drawEllipse(QPointF(r.left() + 4, r.bottom() - 2), 2.5, 2);
            p.drawLine(QPointF(r.left() + 6.5, r.bottom() - 2), QPointF(r.left() + 6.5, r.top()));
            p.drawLine(QPointF(r.left() + 6.5, r.top()), QPointF(r.left() + 11, r.top() + 2));
            break;
        }
    }
    return tb;
}

} // namespace

void RegisterOrganiseMenuResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterMenuResource(IDR_EDITOR_MENU, editorMenu());
    RegisterToolbarResource(IDR_EDITOR_TOOLBAR, editorToolbar());
}
