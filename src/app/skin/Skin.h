#pragma once
// The skin: the look of the application's own windows, read from one XML
// file, the skin file "<installation>/skins/<skin file name>" (the name comes
// from the language file, GetSkinFileName; "wmq_en.xml" by default). CSkin
// holds the window colours, the five main button-bar templates (main window,
// album editor, photo list page, album options page, burn view), the album
// button height and the tab style; CSkinMinor (SkinMinor.h) the smaller parts.
//
// Every bitmap the skin names lies at <skin folder>/<element folder>/<file>,
// the skin folder being "<installation>/skins/<folder of //skins/skin>".
// Nothing here reports an error: a missing file or value leaves what was
// there (colours and counts keep their previous values, the bars get empty
// pictures), and the windows show what they can.
//
// The skin file (attributes read here):
//   <skins>
//     <skin folder="wmq_en"/>
//     <window_color main_dlg= organize_page= menu_page= burn_page= photo_configure= tab_page=/>
//     <main_button_bar|album_button|edit_button|transition_button|burn_button
//         folder= normal= highlighted= clicked= disabled= button_count=>
//       <button id="0" x= y= width= height= tips=/> ...
//     </...>
//     <album_button button_height=/>
//     <general_tab_control color_normal= color_select= height_off= height_delta=
//         folder= background= left= middle= right= separator=/>
//   Colours use the XML reader's colour notation (XMLParse.h): "#RRGGBB",
//   "R,G,B" or a plain number, which is also how height_off and height_delta
//   are written.

#include "controls/tabstrip/TabStrip.h"
#include "platform/core/WinTypes.h"

#include <QString>

#include <memory>

class CCoolButtonBar;
class CXMLParse;

// The tab strips' style (CTabStrip takes a pointer to it): the five bitmap
// paths (empty until a skin names the file), the normal and selected text
// colours and two heights.
struct SkinTabStyle {
    QString background;
    QString left;
    QString middle;
    QString right;
    QString separator;
    COLORREF color_normal = 0;
    COLORREF color_select = 0;
    DWORD height_off = 0;
    DWORD height_delta = 0;
};

class CSkin {
public:
    // Buttons a main bar can hold; a larger "button_count" reads this many.
    static constexpr int kMaxButtons = 100;

    CSkin();
    virtual ~CSkin();
    CSkin(const CSkin&) = delete;
    CSkin& operator=(const CSkin&) = delete;

    // Reads the skin file appFolder/skins/skinFile. reload is FALSE for the
    // first load (the bars are initialised) and TRUE afterwards (the bars
    // change their pictures, rectangles and tips in place, so windows that
    // show them go on showing them).
    void Load(const QString& appFolder, const QString& skinFile, BOOL reload);
    void Reload(const QString& appFolder, const QString& skinFile);

    CCoolButtonBar* GetMainButtonBar() const { return m_mainBar.get(); }
    CCoolButtonBar* GetAlbumButtonBar() const { return m_albumBar.get(); }
    CCoolButtonBar* GetEditButtonBar() const { return m_editBar.get(); }
    CCoolButtonBar* GetTransitionButtonBar() const { return m_transitionBar.get(); }
    CCoolButtonBar* GetBurnButtonBar() const { return m_burnBar.get(); }

    int GetAlbumButtonHeight() const { return m_albumButtonHeight; }
    SkinTabStyle* GetTabControlStyle() { return &m_tabStyle; }

    COLORREF GetMainDialogColor() const { return m_mainDlgColor; }
    COLORREF GetOrganizePageColor() const { return m_organizePageColor; }
    COLORREF GetMenuPageColor() const { return m_menuPageColor; }
    COLORREF GetBurnPageColor() const { return m_burnPageColor; }
    COLORREF GetPhotoConfigureColor() const { return m_photoConfigureColor; }
    COLORREF GetTabPageColor() const { return m_tabPageColor; }

    QString GetSkinFilePath() const { return m_skinFilePath; }
    QString GetSkinFolder() const { return m_skinFolder; }

    // Reads one bar: "//skins/<name>" (or the given element path) with its
    // folder, four state files, button count (at most maxButtons) and the
    // buttons' rectangles and tips (tips through LookupDictionary). Bitmap
    // paths are <skinFolder>/<bar folder>/<file>. Shared with the minor skin.
    static void ReadButtonBar(const CXMLParse& parser, const QString& elementPath, const QString& skinFolder,
                              CCoolButtonBar* bar, BOOL reload, int maxButtons);

private:
    void ReadTabStyle(const CXMLParse& parser, const QString& name, SkinTabStyle* style);

    std::unique_ptr<CCoolButtonBar> m_mainBar;
    SkinTabStyle m_tabStyle;
    COLORREF m_mainDlgColor = 0;
    COLORREF m_organizePageColor = 0;
    COLORREF m_menuPageColor = 0;
    COLORREF m_burnPageColor = 0;
    COLORREF m_photoConfigureColor = 0;
    COLORREF m_tabPageColor = 0;
    std::unique_ptr<CCoolButtonBar> m_albumBar;
    std::unique_ptr<CCoolButtonBar> m_editBar;
    std::unique_ptr<CCoolButtonBar> m_transitionBar;
    std::unique_ptr<CCoolButtonBar> m_burnBar;
    QString m_skinFilePath;
    QString m_skinFolder;
    int m_albumButtonHeight = 0;
};

// The program's one skin.
CSkin& GetSkin();

// The skin's general tab style as the tab strips take it.
TabControlStyle GetSkinTabStyle();

// A window colour of the loaded skin: 0 main window, 1 and 2 organise view,
// 3 menu view, 4 burn view, 5 photo configuration dialog, 6 tab pages; any
// other kind gives 0xF3E3D6.
COLORREF GetSkinColor(int kind);

// Loads both skins from appFolder/skins/skinFile, the secondary skin first
// (as the main window does at start with reload FALSE, and the language
// switch with TRUE), and lets the skin's bars take tool tip texts of string
// ids from the language files.
void LoadSkins(const QString& appFolder, const QString& skinFile, BOOL reload);

// The path of a skin bitmap: <folder>/<element folder>/<file>.
QString SkinPath(const QString& folder, const QString& elementFolder, const QString& file);

// An attribute of the element at path in the skin file; empty when it has none.
QString SkinAttribute(const CXMLParse& parser, const QString& path, const char* name);
