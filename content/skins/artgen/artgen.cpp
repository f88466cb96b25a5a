// Draws the skin's bitmaps and the resource library's pictures at build time.
//
//   qfu_skin_artgen <output content folder> <skins source folder>
//
// Reads every skin file it knows (wmq_en.xml with English labels, wmq_de.xml
// with German ones) and draws each picture the skin names at the path the
// program will look for it: <output>/skins/<skin folder>/<element folder>/<file>.
// The button rectangles come from the skin file, so the pictures always match
// it; what each button shows (its glyph and label) and each bar's size are
// kept here. Also writes <output>/res/kzrres_en/101.png and 102.png.

#include "Glyphs.h"
#include "Pictures.h"
#include "TimelinePictures.h"

#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

struct Element {
    QString path; // "skins/main_button_bar", "skins/skin_minor/misc_bitmap"
    QHash<QString, QString> attributes;
    QList<Element> children;
};

bool readSkin(const QString& file, Element& root)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    QList<Element*> stack;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Element e;
            e.path = (stack.isEmpty() ? QString() : stack.last()->path + QLatin1Char('/')) + xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes())
                e.attributes.insert(a.name().toString(), a.value().toString());
            if (stack.isEmpty()) {
                root = e;
                stack.append(&root);
            } else {
                stack.last()->children.append(e);
                stack.append(&stack.last()->children.last());
            }
        } else if (xml.isEndElement()) {
            stack.removeLast();
        }
    }
    return !xml.hasError();
}

// ---- what each bar shows ----

enum class Style { Flat, Main, Primary };

struct ButtonArt {
    const char* glyph;
    const char* label; // key of kLabels, or null for an icon-only button
};

struct BarArt {
    int width;
    int height;
    Style style;
    QColor background;
    QColor primary; // Primary style: the button colour
    QList<ButtonArt> buttons;
};

struct Label {
    const char* key;
    const char* en;
    const char* de;
};

const Label kLabels[] = {
    {"organize", "Organize Photos", "Fotos organisieren"},
    {"menus", "Choose Menus", "Men\xC3\xBC w\xC3\xA4hlen"},
    {"burn_view", "Burn DVD", "DVD brennen"},
    {"new_album", "New Album", "Neues Album"},
    {"delete_album", "Delete", "L\xC3\xB6schen"},
    {"add", "Add", "Hinzuf\xC3\xBCgen"},
    {"add_all", "Add All", "Alle"},
    {"more", "More", "Mehr"},
    {"burn", "Burn", "Brennen"},
    {"create", "Create", "Erstellen"},
    {"templates", "More Templates", "Mehr Vorlagen"},
    {"preview", "Preview", "Vorschau"},
    {"stop", "Stop", "Stopp"},
    {"add_videos", "Add Videos", "Videos hinzuf."},
};

QString labelText(const char* key, bool german)
{
    for (const Label& l : kLabels) {
        if (qstrcmp(l.key, key) == 0)
            return QString::fromUtf8(german ? l.de : l.en);
    }
    return QString();
}

const QHash<QString, BarArt>& barArt()
{
    const QColor page = palette::page;
    const QColor photo = palette::photoPage;
    static const QHash<QString, BarArt> table = {
        {"main_button_bar",
         {1024, 76, Style::Main, QColor(), QColor(),
          {{"photos", "organize"}, {"menu", "menus"}, {"burn", "burn_view"}}}},
        {"album_button", {268, 36, Style::Flat, page, QColor(), {{"album_add", "new_album"}, {"trash", "delete_album"}}}},
        {"edit_button",
         {1000, 30, Style::Flat, page, QColor(),
          {{"photo_add", "add"}, {"photos_add", "add_all"}, {"cross", nullptr}, {"rotate_ccw", nullptr},
           {"rotate_cw", nullptr}, {"pencil", nullptr}, {"sun", nullptr}, {"note_add", nullptr},
           {"chevron_down", "more"}}}},
        {"transition_button",
         {895, 30, Style::Flat, page, QColor(),
          {{"note_add", nullptr}, {"cross", nullptr}, {"arrow_up", nullptr}, {"arrow_down", nullptr},
           {"scissors", nullptr}, {"play", nullptr}, {"earlier", nullptr}, {"later", nullptr},
           {"disc_music", nullptr}, {"record", nullptr}, {"dots", nullptr}}}},
        {"burn_button", {160, 60, Style::Primary, page, QColor(0xE0, 0x70, 0x2E), {{"burn", "burn"}}}},
        {"album_preview_play_begin_button", {32, 28, Style::Flat, page, QColor(), {{"play_begin", nullptr}}}},
        {"album_preview_play_current_button", {32, 28, Style::Flat, page, QColor(), {{"play", nullptr}}}},
        {"album_preview_stop_button", {32, 28, Style::Flat, page, QColor(), {{"stop", nullptr}}}},
        {"photo_edit_navigator_button",
         {184, 26, Style::Flat, photo, QColor(),
          {{"first", nullptr}, {"prev", nullptr}, {"next", nullptr}, {"last", nullptr}, {"rotate_cw", nullptr},
           {"rotate_ccw", nullptr}}}},
        {"trans_music_audio_match_button", {43, 20, Style::Flat, page, QColor(), {{"match", nullptr}, {"undo", nullptr}}}},
        {"trans_music_slide_duration_reset_button", {20, 20, Style::Flat, page, QColor(), {{"reset", nullptr}}}},
        {"trans_music_trans_oper_button",
         {137, 16, Style::Flat, page, QColor(), {{"dice", nullptr}, {"dice_subset", nullptr}, {"none", nullptr}}}},
        {"burn_page_browser_button", {36, 22, Style::Flat, page, QColor(), {{"folder", nullptr}}}},
        {"burn_page_load_eject_button", {60, 22, Style::Flat, page, QColor(), {{"tray_load", nullptr}, {"eject", nullptr}}}},
        {"audio_trim_button",
         {531, 30, Style::Flat, page, QColor(),
          {{"mark_start", nullptr}, {"mark_end", nullptr}, {"play", nullptr}, {"pause", nullptr}, {"stop", nullptr},
           {"first", nullptr}, {"last", nullptr}}}},
        {"encode_button", {160, 60, Style::Primary, page, QColor(0x2E, 0x9E, 0x83), {{"film", "create"}}}},
        {"browse_menu_template_button", {150, 26, Style::Flat, page, QColor(), {{"template", "templates"}}}},
        {"photo_edit_preview_play_button", {96, 28, Style::Flat, photo, QColor(), {{"play", "preview"}}}},
        {"photo_edit_preview_stop_button", {96, 28, Style::Flat, photo, QColor(), {{"stop", "stop"}}}},
        {"photo_edit_reset_button", {20, 20, Style::Flat, photo, QColor(), {{"reset", nullptr}}}},
        {"video_clips_toolbar",
         {1000, 30, Style::Flat, page, QColor(),
          {{"film_add", "add_videos"}, {"films_add", "add_all"}, {"cross", nullptr}}}},
    };
    return table;
}

// ---- drawing a bar ----

QFont labelFont(int px, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void drawContent(QPainter& p, const QRectF& r, const ButtonArt& b, const QColor& colour, bool german, Style style)
{
    const QString label = b.label ? labelText(b.label, german) : QString();
    if (style == Style::Main) {
        drawGlyph(p, QString::fromLatin1(b.glyph), QRectF(r.center().x() - 18, r.top() + 6, 36, 36), colour);
        p.setFont(labelFont(13, true));
        p.setPen(colour);
        p.drawText(QRectF(r.left(), r.top() + 42, r.width(), 18), Qt::AlignHCenter | Qt::AlignVCenter, label);
        return;
    }
    const qreal glyphSide = style == Style::Primary ? 32 : qMin(r.height() - (r.height() < 22 ? 1 : 6), 20.0);
    if (label.isEmpty()) {
        drawGlyph(p, QString::fromLatin1(b.glyph), QRectF(r.center() - QPointF(glyphSide, glyphSide) / 2,
                                                          QSizeF(glyphSide, glyphSide)),
                  colour);
        return;
    }
    const QFont f = labelFont(style == Style::Primary ? 17 : 12, style == Style::Primary);
    const qreal textWidth = QFontMetricsF(f).horizontalAdvance(label);
    const qreal gap = style == Style::Primary ? 10 : 5;
    const qreal total = glyphSide + gap + textWidth;
    const qreal x = r.left() + qMax<qreal>(4, (r.width() - total) / 2);
    drawGlyph(p, QString::fromLatin1(b.glyph), QRectF(x, r.center().y() - glyphSide / 2, glyphSide, glyphSide), colour);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(x + glyphSide + gap, r.top(), r.right() - x - glyphSide - gap, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, label);
}

enum State { Normal, Highlighted, Clicked, Disabled };

void drawButton(QPainter& p, const QRectF& r, const ButtonArt& b, State state, const BarArt& bar, bool german)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    switch (bar.style) {
    case Style::Main: {
        // The main bar shows the current view with the disabled state: a
        // filled accent card. Hover and press show a light card.
        shape.addRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
        QColor ink = QColor(0x3E, 0x6F, 0x9E);
        if (state == Disabled) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, QColor(0x45, 0x93, 0xD6));
            g.setColorAt(1, QColor(0x2A, 0x6C, 0xAA));
            p.setPen(QPen(QColor(0x23, 0x5E, 0x96), 1));
            p.setBrush(g);
            p.drawPath(shape);
            p.setPen(QPen(QColor(255, 255, 255, 70), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 8, 8);
            ink = Qt::white;
        } else if (state != Normal) {
            p.setPen(QPen(state == Clicked ? QColor(0x7F, 0xA9, 0xD6) : QColor(0xB9, 0xD0, 0xE8), 1));
            p.setBrush(state == Clicked ? QColor(0xD6, 0xE5, 0xF4) : QColor(0xFA, 0xFC, 0xFF));
            p.drawPath(shape);
            ink = state == Clicked ? palette::accentDark : palette::accent;
        }
        drawContent(p, state == Clicked ? r.translated(0, 1) : r, b, ink, german, bar.style);
        return;
    }
    case Style::Primary: {
        shape.addRoundedRect(r.adjusted(2, 2, -2, -2), 8, 8);
        QColor base = bar.primary;
        if (state == Highlighted)
            base = base.lighter(112);
        else if (state == Clicked)
            base = base.darker(115);
        else if (state == Disabled)
            base = QColor(0xC5, 0xCB, 0xD3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, state == Disabled ? 15 : 35));
        p.drawRoundedRect(r.adjusted(2, 3.5, -2, -0.5), 8, 8);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, base.lighter(118));
        g.setColorAt(1, base);
        p.setBrush(g);
        p.drawPath(shape);
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 7, 7);
        drawContent(p, state == Clicked ? r.translated(0, 1) : r, b, Qt::white, german, bar.style);
        return;
    }
    case Style::Flat: {
        QColor ink = palette::slate;
        const qreal radius = qMin<qreal>(5, r.height() / 4);
        shape.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        if (state == Highlighted) {
            p.setPen(QPen(QColor(0xB3, 0xCD, 0xE8), 1));
            p.setBrush(palette::accentLight);
            p.drawPath(shape);
            ink = palette::accent;
        } else if (state == Clicked) {
            p.setPen(QPen(QColor(0x7F, 0xA9, 0xD6), 1));
            p.setBrush(QColor(0xCF, 0xE0, 0xF2));
            p.drawPath(shape);
            ink = palette::accentDark;
        } else if (state == Disabled) {
            ink = palette::muted;
        }
        drawContent(p, state == Clicked ? r.translated(0.5, 1) : r, b, ink, german, bar.style);
        return;
    }
    }
}

QImage drawBar(const BarArt& art, const QList<QRect>& rects, State state, bool german)
{
    QImage image(art.width, art.height, QImage::Format_ARGB32);
    QPainter p(&image);
    if (art.style == Style::Main) {
        QLinearGradient g(0, 0, 0, art.height);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(0xE6, 0xEC, 0xF3));
        p.fillRect(image.rect(), g);
        p.setPen(palette::line);
        p.drawLine(0, art.height - 1, art.width, art.height - 1);
    } else {
        image.fill(art.background);
    }
    for (int i = 0; i < rects.size() && i < art.buttons.size(); ++i)
        drawButton(p, QRectF(rects[i]), art.buttons[i], state, art, german);
    return image;
}

// ---- writing ----

int g_written = 0;
int g_failed = 0;

void save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        ++g_failed;
        return;
    }
    ++g_written;
}

const Element* child(const Element& parent, const QString& name)
{
    for (const Element& c : parent.children) {
        if (c.path.endsWith(QLatin1Char('/') + name))
            return &c;
    }
    return nullptr;
}

void generateBar(const Element& e, const QString& skinDir, bool german)
{
    const QString name = e.path.section(QLatin1Char('/'), -1);
    const auto it = barArt().constFind(name);
    if (it == barArt().constEnd()) {
        std::fprintf(stderr, "artgen: no art for bar %s\n", qPrintable(name));
        ++g_failed;
        return;
    }
    QList<QRect> rects;
    const int count = e.attributes.value(QStringLiteral("button_count")).toInt();
    for (int i = 0; i < count; ++i) {
        for (const Element& b : e.children) {
            if (b.attributes.value(QStringLiteral("id")).toInt() == i) {
                rects.append(QRect(b.attributes.value("x").toInt(), b.attributes.value("y").toInt(),
                                   b.attributes.value("width").toInt(), b.attributes.value("height").toInt()));
                break;
            }
        }
    }
    const QString folder = skinDir + QLatin1Char('/') + e.attributes.value(QStringLiteral("folder"));
    const char* states[4] = {"normal", "highlighted", "clicked", "disabled"};
    for (int s = 0; s < 4; ++s)
        save(drawBar(*it, rects, State(s), german), folder + QLatin1Char('/') + e.attributes.value(states[s]));
}

void generateSkin(const QString& skinFile, const QString& outRoot, bool german)
{
    Element root;
    if (!readSkin(skinFile, root)) {
        std::fprintf(stderr, "artgen: cannot read %s\n", qPrintable(skinFile));
        ++g_failed;
        return;
    }
    const Element* skin = child(root, QStringLiteral("skin"));
    const QString skinDir = outRoot + QStringLiteral("/skins/") + (skin ? skin->attributes.value("folder") : QString());
    for (const char* bar : {"main_button_bar", "album_button", "edit_button", "transition_button", "burn_button"}) {
        if (const Element* e = child(root, QString::fromLatin1(bar)))
            generateBar(*e, skinDir, german);
    }
    if (const Element* tab = child(root, QStringLiteral("general_tab_control"))) {
        const QString folder = skinDir + QLatin1Char('/') + tab->attributes.value("folder");
        for (const char* piece : {"background", "left", "middle", "right", "separator"})
            save(tabPiece(QString::fromLatin1(piece)), folder + QLatin1Char('/') + tab->attributes.value(piece));
    }
    if (const Element* list = child(root, QStringLiteral("album_list"))) {
        const QString folder = skinDir + QLatin1Char('/') + list->attributes.value("folder");
        for (const char* state : {"normal", "selected", "grayed"}) {
            save(albumTile(QString::fromLatin1(state), false), folder + QLatin1Char('/') + list->attributes.value(state));
            const QString video = QString::fromLatin1(state) + QStringLiteral("_video");
            save(albumTile(QString::fromLatin1(state), true), folder + QLatin1Char('/') + list->attributes.value(video));
        }
    }
    const Element* minor = child(root, QStringLiteral("skin_minor"));
    if (!minor)
        return;
    for (const Element& part : minor->children) {
        const QString name = part.path.section(QLatin1Char('/'), -1);
        const QString folder = skinDir + QLatin1Char('/') + part.attributes.value("folder");
        if (name == QLatin1String("misc_bitmap") || name == QLatin1String("dialog_hint_bitmap")
            || name == QLatin1String("output_format_group")) {
            for (const Element& b : part.children) {
                const int id = b.attributes.value("id").toInt();
                if (name == QLatin1String("misc_bitmap"))
                    save(miscBitmap(id), folder + QLatin1Char('/') + b.attributes.value("file"));
                else if (name == QLatin1String("dialog_hint_bitmap"))
                    save(hintPicture(id), folder + QLatin1Char('/') + b.attributes.value("background"));
                else
                    save(outputFormatPicture(id), folder + QLatin1Char('/') + b.attributes.value("file"));
            }
        } else {
            generateBar(part, skinDir, german);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: qfu_skin_artgen <output content folder> <skins source folder> [stamp]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString skins = QString::fromLocal8Bit(argv[2]);
    generateSkin(skins + QStringLiteral("/wmq_en.xml"), out, false);
    generateSkin(skins + QStringLiteral("/wmq_de.xml"), out, true);
    for (int id : {101, 102, 234, 235, 236})
        save(resourceBitmap(id), out + QStringLiteral("/res/kzrres_en/%1.png").arg(id));
    const struct {
        const char* kind;
        const char* file;
    } strips[] = {{"photo", "timeline-photo-item.bmp"},     {"transition", "timeline-transition-item.bmp"},
                  {"music", "timeline-music-item.bmp"},     {"title", "timeline-album-title.bmp"},
                  {"credit", "timeline-album-credit.bmp"}};
    for (const auto& s : strips)
        save(timelineStrip(s.kind), out + QStringLiteral("/images/") + QLatin1String(s.file));
    for (int n : {1, 2})
        save(transitionSample(n), out + QStringLiteral("/images/transpreview%1.jpg").arg(n));
    std::printf("artgen: %d pictures written\n", g_written);
    if (g_failed)
        return 1;
    if (argc > 3) {
        QFile stamp(QString::fromLocal8Bit(argv[3]));
        stamp.open(QIODevice::WriteOnly);
    }
    return 0;
}
