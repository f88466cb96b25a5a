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
                 {item("Remove\tDelete", 32918), item("Remove All", 32922), sep, item("Select All\tCtrl+A", 32934),
                  sep, item("Rotate 90 Degree Clockwise", 32919), item("Rotate 90 Degree Counterclockwise", 32920),
                  item("Toggle Auto-Adjust Exposure", 32808), sep, item("Add Text or Artclip On Pictures...", 32834),
                  item("Custom Transition && Pan && Zoom ...", 33926), item("Set as Album Thumbnail", 32783), sep,
                  item("Randomize Slide Order", 32926), item("Rearrange to Current Viewing Slide Order", 33925), sep,
                  item("Insert Black Slide", 32836), item("Background Color of Color Slides...", 32832), sep,
                  item("Display Album with Full Screen", 32809), sep, item("Details", 33923),
                  item("Thumbnails", 33924)}),
        // 1: the explore bar's file list.
        I::Popup(QStringLiteral("_editor_file_"),
                 {I::Popup(QStringLiteral("View"), {item("Large Icons", 32927), item("Small Icons", 32928),
                                                    item("List", 32817), item("Details", 32818),
                                                    item("Thumbnails", 32819)}),
                  I::Popup(QStringLiteral("Arrange Icons"),
                           {item("By Name", 32930), item("By Type", 32931), item("By Size", 32932),
                            item("By Date", 32933), item("By Photo Date", 33920), item("By Photo Size", 33921)}),
                  sep, item("Add to Album", 32923), item("Add All", 32924), sep,
                  item("Select All\tCtrl+A", 32934)}),
        // 2: the album list.
        I::Popup(QStringLiteral("_editor_album"),
                 {item("New Album", 32925), item("Delete Album", 32804), item("Property of Album", 32805), sep,
                  item("Batch Collect", 32820), sep, item("Display Album with Full Screen", 32809)}),
        // 3, 4: transition and music lists.
        I::Popup(QStringLiteral("_editor_transition"),
                 {item("Apply to the Selected Photo", 33931), item("Apply to All Photos of the Album", 33932)}),
        I::Popup(QStringLiteral("_editor_music"),
                 {item("Add background music", 33936), item("Remove", 33937), item("Move up", 33938),
                  item("Move down", 33939), item("Trim selected music", 33940)}),
        // 5: the photo list bar's "more" button. "Add Blank Image" is inserted at position 1.
        I::Popup(QStringLiteral("_editor_more"),
                 {item("Insert Black Slide", 32836), item("Background Color of Color Slides...", 32832), sep,
                  item("Randomize Slide Order", 32926), item("Rearrange to Current Viewing Slide Order", 33925), sep,
                  item("Set as Album Thumbnail", 32783), item("Toggle Auto-Adjust Exposure", 32808)}),
        // 6: blank images.
        I::Popup(QStringLiteral("_editor_blank_image"),
                 {item("More Colors ...", 32877), item("Custom Blank Image ...", 32878)}),
        // 7 to 10: the album options page.
        I::Popup(QStringLiteral("_editor_transition_700"),
                 {item("Apply to the Selected Photo", 33931), item("Apply to All Photos of the Album", 33932), sep,
                  item("Random Transitions from the Subset...", 33935),
                  item("Random Transitions from All Effects", 33944), item("No Transition Effects", 33945), sep,
                  item("&Show tooltips in Music && Transition list", 33943)}),
        I::Popup(QStringLiteral("_editor_timeline_700"),
                 {item("Apply to the Selected Photo", 33931), item("Apply to All Photos of the Album", 33932), sep,
                  item("Random Transitions from the Subset...", 33935),
                  item("Random Transitions from All Effects", 33944), item("No Transition Effects", 33945)}),
        I::Popup(QStringLiteral("_editor_music_list_700"),
                 {item("Add background music", 33936), item("Remove", 33937), item("Move up", 33938),
                  item("Move down", 33939), item("Trim selected music", 33940)}),
        I::Popup(QStringLiteral("_editor_tm_more"),
                 {item("Random Transitions from the Subset...", 33935),
                  item("Random Transitions from All Effects", 33944), item("No Transition Effects", 33945), sep,
                  item("&Show tooltips in Music && Transition list", 33943)}),
        // 11: the video album's media list.
        I::Popup(QStringLiteral("_editor_video_clips_dlg"),
                 {item("Remove\tDelete", 32918), item("Remove All", 32922), item("Select All\tCtrl+A", 32934), sep,
                  item("Details", 33923), item("Thumbnails", 33924)}),
    };
}

// Pictures for the album and photo commands, drawn so they stay crisp and
// match the main menu's.
ToolbarResource editorToolbar()
{
    const QList<UINT> commands = {32925, 32804, 32805, 32918, 32919, 32920, 32809, 33936, 33937};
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
        case 32925: // new album: a plus
            p.setPen(QPen(accent, 2.2));
            p.drawLine(QPointF(r.center().x(), r.top() + 1), QPointF(r.center().x(), r.bottom() - 1));
            p.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.right() - 1, r.center().y()));
            break;
        case 32804: // delete album
        case 32918: // remove photos
        case 33937: // remove music
            p.setPen(QPen(red, 2.2));
            p.drawLine(r.topLeft() + QPointF(2, 1), r.bottomRight() - QPointF(2, 1));
            p.drawLine(r.topRight() + QPointF(-2, 1), r.bottomLeft() + QPointF(2, -1));
            break;
        case 32805: // properties: a card with lines
            p.setBrush(QColor(0xf4, 0xf7, 0xfb));
            p.drawRoundedRect(r.adjusted(1, 0, -1, 0), 1.5, 1.5);
            p.drawLine(QPointF(r.left() + 3.5, r.top() + 4), QPointF(r.right() - 3.5, r.top() + 4));
            p.drawLine(QPointF(r.left() + 3.5, r.top() + 7), QPointF(r.right() - 5, r.top() + 7));
            break;
        case 32919:
        case 32920: {
            QPainterPath arc;
            const bool cw = commands[i] == 32919;
            arc.arcMoveTo(r.adjusted(1, 1, -1, -1), cw ? 150 : 30);
            arc.arcTo(r.adjusted(1, 1, -1, -1), cw ? 150 : 30, cw ? -240 : 240);
            p.setPen(QPen(accent, 1.6));
            p.drawPath(arc);
            break;
        }
        case 32809: // full screen: a frame with corners
            p.drawRect(r.adjusted(1, 1, -1, -1));
            p.setPen(QPen(accent, 1.6));
            p.drawLine(QPointF(r.left() + 3, r.top() + 3), QPointF(r.left() + 6, r.top() + 3));
            p.drawLine(QPointF(r.left() + 3, r.top() + 3), QPointF(r.left() + 3, r.top() + 6));
            p.drawLine(QPointF(r.right() - 3, r.bottom() - 3), QPointF(r.right() - 6, r.bottom() - 3));
            p.drawLine(QPointF(r.right() - 3, r.bottom() - 3), QPointF(r.right() - 3, r.bottom() - 6));
            break;
        case 33936: // music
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
