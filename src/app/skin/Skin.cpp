#include "app/skin/Skin.h"

#include "app/lang/LangText.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "platform/core/Paths.h"
#include "platform/xml/XMLParse.h"

#include <QList>
#include <QRect>

#include <algorithm>

namespace {

const char* const kStateNames[4] = {"normal", "highlighted", "clicked", "disabled"};

QString buttonPath(const QString& barPath, int index)
{
    return QStringLiteral("%1/button[@id=\"%2\"]").arg(barPath).arg(index);
}

} // namespace

QString SkinAttribute(const CXMLParse& parser, const QString& path, const char* name)
{
    QString value;
    parser.GetElementAttribute(path, QString::fromLatin1(name), value);
    return value;
}

QString SkinPath(const QString& folder, const QString& elementFolder, const QString& file)
{
    return folder + QLatin1Char('/') + elementFolder + QLatin1Char('/') + file;
}

CSkin::CSkin()
    : m_mainBar(std::make_unique<CCoolButtonBar>())
    , m_albumBar(std::make_unique<CCoolButtonBar>())
    , m_editBar(std::make_unique<CCoolButtonBar>())
    , m_transitionBar(std::make_unique<CCoolButtonBar>())
    , m_burnBar(std::make_unique<CCoolButtonBar>())
{
}

CSkin::~CSkin() = default;

void CSkin::Load(const QString& appFolder, const QString& skinFile, BOOL reload)
{
    m_skinFilePath = qfu::joinPath(qfu::joinPath(appFolder, QStringLiteral("skins")), skinFile);
    // A file that can't be read still goes through every read below: each
    // read then leaves its target as it was.
    CXMLParse parser;
    parser.InitXMLParse(m_skinFilePath);

    const QString folder = SkinAttribute(parser, QStringLiteral("//skins/skin"), "folder");
    m_skinFolder = qfu::joinPath(qfu::joinPath(appFolder, QStringLiteral("skins")), folder);

    const QString colours = QStringLiteral("//skins/window_color");
    parser.GetElementAttributeColor(colours, QStringLiteral("main_dlg"), m_mainDlgColor);
    parser.GetElementAttributeColor(colours, QStringLiteral("organize_page"), m_organizePageColor);
    parser.GetElementAttributeColor(colours, QStringLiteral("menu_page"), m_menuPageColor);
    parser.GetElementAttributeColor(colours, QStringLiteral("burn_page"), m_burnPageColor);
    parser.GetElementAttributeColor(colours, QStringLiteral("photo_configure"), m_photoConfigureColor);
    parser.GetElementAttributeColor(colours, QStringLiteral("tab_page"), m_tabPageColor);

    ReadButtonBar(parser, QStringLiteral("//skins/main_button_bar"), m_skinFolder, m_mainBar.get(), reload, kMaxButtons);
    ReadTabStyle(parser, QStringLiteral("general_tab_control"), &m_tabStyle);
    ReadButtonBar(parser, QStringLiteral("//skins/album_button"), m_skinFolder, m_albumBar.get(), reload, kMaxButtons);
    parser.GetElementAttributeInt(QStringLiteral("//skins/album_button"), QStringLiteral("button_height"),
                                  m_albumButtonHeight);
    ReadButtonBar(parser, QStringLiteral("//skins/edit_button"), m_skinFolder, m_editBar.get(), reload, kMaxButtons);
    ReadButtonBar(parser, QStringLiteral("//skins/transition_button"), m_skinFolder, m_transitionBar.get(), reload,
                  kMaxButtons);
    ReadButtonBar(parser, QStringLiteral("//skins/burn_button"), m_skinFolder, m_burnBar.get(), reload, kMaxButtons);
}

void CSkin::Reload(const QString& appFolder, const QString& skinFile)
{
    Load(appFolder, skinFile, TRUE);
}

void CSkin::ReadButtonBar(const CXMLParse& parser, const QString& elementPath, const QString& skinFolder,
                          CCoolButtonBar* bar, BOOL reload, int maxButtons)
{
    const QString barFolder = SkinAttribute(parser, elementPath, "folder");
    QString states[4];
    for (int i = 0; i < 4; ++i)
        states[i] = SkinPath(skinFolder, barFolder, SkinAttribute(parser, elementPath, kStateNames[i]));

    int count = 0;
    parser.GetElementAttributeInt(elementPath, QStringLiteral("button_count"), count);
    // The bar's arrays have room for maxButtons: a larger count reads no more.
    count = std::clamp(count, 0, maxButtons);
    QList<QRect> rects;
    QStringList tips;
    for (int i = 0; i < count; ++i) {
        const QString path = buttonPath(elementPath, i);
        int x = 0, y = 0, width = 0, height = 0;
        parser.GetElementAttributeInt(path, QStringLiteral("x"), x);
        parser.GetElementAttributeInt(path, QStringLiteral("y"), y);
        parser.GetElementAttributeInt(path, QStringLiteral("width"), width);
        parser.GetElementAttributeInt(path, QStringLiteral("height"), height);
        rects.append(QRect(QPoint(x, y), QSize(width, height)));
        tips.append(LookupDictionary(SkinAttribute(parser, path, "tips")));
    }
    if (!bar)
        return;
    if (reload)
        bar->OnBitmapChanged(count, rects.constData(), states, tips.constData());
    else
        bar->Init(count, rects.constData(), states, tips.constData());
}

void CSkin::ReadTabStyle(const CXMLParse& parser, const QString& name, SkinTabStyle* style)
{
    const QString path = QStringLiteral("//skins/") + name;
    parser.GetElementAttributeColor(path, QStringLiteral("color_normal"), style->color_normal);
    parser.GetElementAttributeColor(path, QStringLiteral("color_select"), style->color_select);
    COLORREF height = style->height_off;
    if (parser.GetElementAttributeColor(path, QStringLiteral("height_off"), height) == XML_OK)
        style->height_off = DWORD(height);
    height = style->height_delta;
    if (parser.GetElementAttributeColor(path, QStringLiteral("height_delta"), height) == XML_OK)
        style->height_delta = DWORD(height);

    const QString folder = SkinAttribute(parser, path, "folder");
    // A file the skin does not name keeps the path of the skin before.
    QString* fields[5] = {&style->background, &style->left, &style->middle, &style->right, &style->separator};
    const char* names[5] = {"background", "left", "middle", "right", "separator"};
    for (int i = 0; i < 5; ++i) {
        const QString file = SkinAttribute(parser, path, names[i]);
        if (!file.isEmpty())
            *fields[i] = SkinPath(m_skinFolder, folder, file);
    }
}

CSkin& GetSkin()
{
    static CSkin skin;
    return skin;
}

TabControlStyle GetSkinTabStyle()
{
    const SkinTabStyle* s = GetSkin().GetTabControlStyle();
    TabControlStyle t;
    t.background = s->background;
    t.left = s->left;
    t.middle = s->middle;
    t.right = s->right;
    t.separator = s->separator;
    t.color_normal = s->color_normal;
    t.color_select = s->color_select;
    t.height_off = int(s->height_off);
    t.height_delta = int(s->height_delta);
    return t;
}

COLORREF GetSkinColor(int kind)
{
    const CSkin& skin = GetSkin();
    switch (kind) {
    case 0:
        return skin.GetMainDialogColor();
    case 1:
    case 2:
        return skin.GetOrganizePageColor();
    case 3:
        return skin.GetMenuPageColor();
    case 4:
        return skin.GetBurnPageColor();
    case 5:
        return skin.GetPhotoConfigureColor();
    case 6:
        return skin.GetTabPageColor();
    default:
        return 0xF3E3D6;
    }
}

void LoadSkins(const QString& appFolder, const QString& skinFile, BOOL reload)
{
    CCoolButtonBar::SetStringLoader([](UINT id) { return LoadLangString(id); });
    GetUiResources()->Load(appFolder, skinFile, reload);
    GetSkin().Load(appFolder, skinFile, reload);
}
