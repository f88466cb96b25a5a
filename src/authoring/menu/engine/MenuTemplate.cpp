#include "authoring/menu/engine/MenuTemplate.h"

#include "platform/xml/XMLParse.h"

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <atomic>

namespace discmenu {

namespace {

std::atomic<MenuTextTranslator> g_translate{nullptr};

QString text(const pugi::xml_node& n)
{
    return QString::fromUtf8(n.text().get()).trimmed();
}

QString attr(const pugi::xml_node& n, const char* name, const QString& def = {})
{
    const pugi::xml_attribute a = n.attribute(name);
    return a ? QString::fromUtf8(a.value()).trimmed() : def;
}

int intAttr(const pugi::xml_node& n, const char* name, int def)
{
    int v = def;
    const pugi::xml_attribute a = n.attribute(name);
    if (a && CXMLParse::ParseInt(QString::fromUtf8(a.value()).trimmed(), v))
        return v;
    return def;
}

COLORREF colourAttr(const pugi::xml_node& n, const char* name, COLORREF def)
{
    COLORREF c = def;
    const pugi::xml_attribute a = n.attribute(name);
    if (a && CXMLParse::ParseColor(QString::fromUtf8(a.value()).trimmed(), c))
        return c;
    return def;
}

bool boolAttr(const pugi::xml_node& n, const char* name, bool def)
{
    return intAttr(n, name, def ? 1 : 0) != 0;
}

QRect rectAttrs(const pugi::xml_node& n, const QRect& def = {})
{
    return QRect(intAttr(n, "x", def.x()), intAttr(n, "y", def.y()), intAttr(n, "width", def.width()),
                 intAttr(n, "height", def.height()));
}

Align alignAttr(const pugi::xml_node& n, Align def)
{
    const QString a = attr(n, "align").toLower();
    if (a == QLatin1String("left"))
        return Align::Left;
    if (a == QLatin1String("right"))
        return Align::Right;
    if (a == QLatin1String("center") || a == QLatin1String("centre"))
        return Align::Center;
    return def;
}

// A <font> child (when present) over the defaults.
TextStyle fontOf(const pugi::xml_node& parent, TextStyle s)
{
    const pugi::xml_node f = parent.child("font");
    if (!f)
        return s;
    s.face = attr(f, "face", s.face);
    s.size = qBound(4, intAttr(f, "size", s.size), 300);
    s.colour = colourAttr(f, "colour", colourAttr(f, "color", s.colour));
    s.bold = boolAttr(f, "bold", s.bold);
    s.italic = boolAttr(f, "italic", s.italic);
    s.shadow = boolAttr(f, "shadow", s.shadow);
    s.shadowColour = colourAttr(f, "shadow_colour", colourAttr(f, "shadow_color", s.shadowColour));
    s.shadowSize = qBound(0, intAttr(f, "shadow_size", s.shadowSize), 40);
    return s;
}

TextBox textBoxOf(const pugi::xml_node& n, const TextStyle& defaults)
{
    TextBox t;
    if (!n)
        return t;
    t.present = true;
    t.box = rectAttrs(n);
    t.align = alignAttr(n, Align::Center);
    t.style = fontOf(n, defaults);
    t.text = text(n.child("text"));
    return t;
}

PageButtonStyle pageButtonOf(const pugi::xml_node& n)
{
    PageButtonStyle b;
    if (!n)
        return b;
    b.present = true;
    b.rect = rectAttrs(n, QRect(0, 0, 48, 48));
    b.image = attr(n, "image");
    b.colour = colourAttr(n, "colour", colourAttr(n, "color", b.colour));
    return b;
}

// The text box of a slot: given outright (text_x ...), or placed below
// (default), to the right of or to the left of the thumbnail.
void placeSlotText(const pugi::xml_node& n, AlbumSlot& slot, int textHeight, int textWidth, int margin)
{
    const QRect t = slot.thumbnail;
    const QString where = attr(n, "text", QStringLiteral("below")).toLower();
    if (n.attribute("text_x")) {
        slot.text = QRect(intAttr(n, "text_x", 0), intAttr(n, "text_y", 0), intAttr(n, "text_width", 200),
                          intAttr(n, "text_height", textHeight));
        slot.textAlign = alignAttr(n, Align::Center);
    } else if (where == QLatin1String("right")) {
        slot.text = QRect(t.right() + 1 + 14, t.top() + (t.height() - textHeight) / 2, textWidth, textHeight);
        slot.textAlign = Align::Left;
    } else if (where == QLatin1String("left")) {
        slot.text = QRect(t.left() - 14 - textWidth, t.top() + (t.height() - textHeight) / 2, textWidth, textHeight);
        slot.textAlign = Align::Right;
    } else {
        slot.text = QRect(t.left() - margin, t.bottom() + 1 + 8, t.width() + 2 * margin, textHeight);
        slot.textAlign = Align::Center;
    }
}

} // namespace

QString MenuTemplate::MediaPath(const QString& file) const
{
    if (file.isEmpty())
        return {};
    if (QFileInfo(file).isAbsolute())
        return file;
    return mediaFolder + file;
}

QString TemplateFolderOf(const QString& xmlPath)
{
    QString folder = QFileInfo(xmlPath).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void SetMenuTemplateTranslator(MenuTextTranslator translate)
{
    g_translate = translate;
}

bool LoadMenuTemplate(const QString& xmlPath, const QString& basePath, MenuTemplate* out, QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(xmlPath, file.errorString()));
    const QByteArray data = file.readAll();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data.constData(), size_t(data.size()));
    if (!parsed)
        return fail(QStringLiteral("%1 is not XML: %2 at byte %3")
                        .arg(xmlPath, QString::fromUtf8(parsed.description()))
                        .arg(qlonglong(parsed.offset)));

    const pugi::xml_node menu = doc.select_node("//menu").node();
    if (!menu)
        return fail(QStringLiteral("%1 has no <menu> element").arg(xmlPath));
    pugi::xml_node root = menu.parent();
    MenuTemplate t;
    t.xmlPath = xmlPath;
    t.name = text(menu);
    t.folder = attr(menu, "folder");
    if (t.name.isEmpty())
        return fail(QStringLiteral("%1: the template has no name").arg(xmlPath));
    QString base = basePath.isEmpty() ? TemplateFolderOf(xmlPath) : basePath;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    t.mediaFolder = t.folder.isEmpty() ? base : base + t.folder + QLatin1Char('/');
    t.description = text(root.child("description"));
    t.previewImage = text(root.child("preview_image"));

    const pugi::xml_node bg = root.child("background");
    t.background.colour = colourAttr(bg, "colour", colourAttr(bg, "color", t.background.colour));
    t.background.image = attr(bg, "image");
    t.background.video = attr(bg, "video");
    t.background.userDim = qBound(0, intAttr(bg, "user_dim", t.background.userDim), 90);
    t.music = attr(root.child("music"), "file");

    TextStyle titleDefault;
    titleDefault.size = 44;
    titleDefault.bold = true;
    t.title = textBoxOf(root.child("title"), titleDefault);
    if (const MenuTextTranslator translate = g_translate.load(); translate && !t.title.text.isEmpty())
        t.title.text = translate(t.title.text);

    const pugi::xml_node albums = root.child("albums");
    TextStyle albumDefault;
    albumDefault.size = 24;
    t.albumText = fontOf(albums, albumDefault);
    // Not trimmed: the blanks after the number belong to the format.
    if (const pugi::xml_attribute f = albums.attribute("index_format"))
        t.indexFormat = QString::fromUtf8(f.value());
    const pugi::xml_node thumb = albums.child("thumbnail");
    t.thumbnail.frameColour = colourAttr(thumb, "frame", t.thumbnail.frameColour);
    t.thumbnail.frameWidth = qBound(0, intAttr(thumb, "frame_width", t.thumbnail.frameWidth), 40);
    t.thumbnail.shadow = boolAttr(thumb, "shadow", t.thumbnail.shadow);
    t.thumbnail.rotation = qBound(-20, intAttr(thumb, "rotation", 0), 20);
    const int textHeight = qBound(10, intAttr(albums, "text_height", t.albumText.size * 3 / 2), 200);
    const int textWidth = qBound(20, intAttr(albums, "text_width", 260), 768);
    const int textMargin = qBound(0, intAttr(albums, "text_margin", 18), 100);
    for (pugi::xml_node s = albums.child("slot"); s; s = s.next_sibling("slot")) {
        AlbumSlot slot;
        slot.thumbnail = rectAttrs(s, QRect(0, 0, 160, 120));
        placeSlotText(s, slot, textHeight, textWidth, textMargin);
        t.albumSlots << slot;
    }
    if (t.albumSlots.isEmpty())
        return fail(QStringLiteral("%1: the template has no album slots").arg(xmlPath));

    TextStyle pageDefault = t.albumText;
    pageDefault.size = 20;
    pageDefault.bold = false;
    t.pageIndex = textBoxOf(root.child("page_index"), pageDefault);
    if (t.pageIndex.present && t.pageIndex.text.isEmpty())
        t.pageIndex.text = QStringLiteral("%d / %d");

    for (pugi::xml_node b = root.child("button"); b; b = b.next_sibling("button")) {
        const QString kind = attr(b, "kind").toLower();
        if (kind == QLatin1String("previous"))
            t.previous = pageButtonOf(b);
        else if (kind == QLatin1String("next"))
            t.next = pageButtonOf(b);
    }
    const pugi::xml_node hl = root.child("highlight");
    t.highlight.colour = colourAttr(hl, "colour", colourAttr(hl, "color", t.highlight.colour));
    t.highlight.selectColour = colourAttr(hl, "select", t.highlight.selectColour);
    t.highlight.width = qBound(2, intAttr(hl, "width", t.highlight.width), 16);
    t.highlight.contrast = qBound(0, intAttr(hl, "contrast", t.highlight.contrast), 15);

    *out = t;
    return true;
}

} // namespace discmenu
