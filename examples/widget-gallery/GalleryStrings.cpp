#include "GalleryStrings.h"

#include "uiframework/foundation/FrameworkStrings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

struct Text {
    const char* en;
    const char* de;
};

// In the order of GalleryText.
const Text kTexts[] = {
    {"Widget gallery", "Steuerelement-Galerie"},
    {"Loo&k:", "Dars&tellung:"},
    {"Classic", "Klassisch"},
    {"Office XP", "Office XP"},
    {"Windows XP", "Windows XP"},
    {"Buttons", "Schaltflächen"},
    {"Push buttons", "Schaltflächen"},
    {"&Push", "Dr&ücken"},
    {"F&lat", "Fla&ch"},
    {"&Semi-flat", "&Halbflach"},
    {"&No border", "&Ohne Rand"},
    {"Disabled", "Deaktiviert"},
    {"Repeat (&hold)", "&Wiederholen (halten)"},
    {"Check boxes and radio buttons", "Kontrollkästchen und Optionsfelder"},
    {"&Bold", "&Fett"},
    {"&Italic", "&Kursiv"},
    {"L&eft", "&Links"},
    {"&Centre", "M&itte"},
    {"&Right", "&Rechts"},
    {"Last action: %1", "Letzte Aktion: %1"},
    {"none yet", "noch keine"},
    {"\"%1\" clicked", "„%1“ angeklickt"},
    {"\"%1\" checked", "„%1“ eingeschaltet"},
    {"\"%1\" unchecked", "„%1“ ausgeschaltet"},
    {"repeated %1 times", "%1-mal wiederholt"},
    {"Menu glyphs", "Menüsymbole"},
    {"Captions", "Titelleisten"},
    {"Active pane", "Aktiver Bereich"},
    {"Inactive pane", "Inaktiver Bereich"},
    {"Caption text", "Beschriftung"},
    {"Dialogs", "Dialoge"},
    {"Open &dialog...", "Dialo&g öffnen..."},
    {"Open propert&y sheet...", "Eigenschaftenfenster &öffnen..."},
    {"Edit b&utton image...", "Schaltflächens&ymbol bearbeiten..."},
    {"Button image edited", "Schaltflächensymbol bearbeitet"},
    {"Button image left unchanged", "Schaltflächensymbol unverändert"},
    {"Dialog on the framework's base", "Dialog auf der Basis des Frameworks"},
    {"This dialog paints a tiled background image. The link below opens the project's web page.",
     "Dieser Dialog zeichnet ein gekacheltes Hintergrundbild. Der Verweis unten öffnet die Webseite des Projekts."},
    {"www.example.org/glennary", "www.example.org/glennary"},
    {"&Close", "&Schließen"},
    {"Options", "Optionen"},
    {"General", "Allgemein"},
    {"Appearance", "Darstellung"},
    {"Colours", "Farben"},
    {"Fonts", "Schriften"},
    {"General settings of the show.", "Allgemeine Einstellungen der Schau."},
    {"Colours of captions and backgrounds.", "Farben der Titel und Hintergründe."},
    {"Fonts of captions and texts.", "Schriften der Titel und Texte."},
    {"Property grid", "Eigenschaftenraster"},
    {"Property", "Eigenschaft"},
    {"Value", "Wert"},
    {"Slide", "Dia"},
    {"Title", "Titel"},
    {"Holiday 2026", "Urlaub 2026"},
    {"Duration (s)", "Dauer (s)"},
    {"Transition", "Übergang"},
    {"Loop", "Wiederholen"},
    {"Background", "Hintergrund"},
    {"\"%1\" changed", "„%1“ geändert"},
    {"Fade", "Überblenden"},
    {"Wipe", "Wischen"},
    {"Push", "Schieben"},
    {"Zoom", "Zoomen"},
    {"Yes", "Ja"},
    {"No", "Nein"},
    {"The title shown over the slide.", "Der Titel, der über dem Dia steht."},
    {"How long the slide stays, in seconds (1 to 60).", "Wie lange das Dia bleibt, in Sekunden (1 bis 60)."},
    {"How the next slide comes in.", "Wie das nächste Dia erscheint."},
    {"Start again after the last slide.", "Nach dem letzten Dia von vorn beginnen."},
    {"The colour behind the photo.", "Die Farbe hinter dem Foto."},
    {"Toolbar and menus", "Symbolleiste und Menüs"},
    {"&New", "&Neu"},
    {"&Open...", "Ö&ffnen..."},
    {"&Save", "&Speichern"},
    {"&Print...", "&Drucken..."},
    {"&Export web album...", "Webalbum &exportieren..."},
    {"Show &grid", "&Raster anzeigen"},
    {"Show &rulers", "&Lineale anzeigen"},
    {"&50 %", "&50 %"},
    {"&100 %", "&100 %"},
    {"&200 %", "&200 %"},
    {"Bring to &front", "In den &Vordergrund"},
    {"Send to &back", "In den &Hintergrund"},
    {"Cu&t", "&Ausschneiden"},
    {"&Copy", "&Kopieren"},
    {"&Paste", "&Einfügen"},
    {"&Start", "&Starten"},
    {"From &current slide", "Ab &aktuellem Dia"},
    {"&File", "&Datei"},
    {"&View", "&Ansicht"},
    {"&Zoom", "&Zoom"},
    {"&Arrange", "A&nordnen"},
    {"&Menu", "&Menü"},
    {"Slide sho&w", "Dia&schau"},
    {"Te&xt labels", "&Beschriftungen"},
    {"Right-click here for a context menu.", "Rechtsklick hier öffnet ein Kontextmenü."},
    // The frame windows.
    {"&Window", "&Fenster"},
    {"Reset &menu bar", "&Menüleiste zurücksetzen"},
    {"E&xit", "&Beenden"},
    {"Right-click menu", "Rechtsklick-Menü"},
    {"&Cascade", "Ü&berlappend"},
    {"&Tile", "&Nebeneinander"},
    {"menu bar reset", "Menüleiste zurückgesetzt"},
    {"recent file \"%1\" opened", "zuletzt benutzte Datei „%1“ geöffnet"},
    {"Album %1", "Album %1"},
    {"Album %1: maximise this window, and its icon and its buttons move onto the menu bar. "
     "The Window menu lists the open windows.",
     "Album %1: Wird dieses Fenster maximiert, wandern sein Symbol und seine Schaltflächen in die Menüleiste. "
     "Das Menü „Fenster“ listet die offenen Fenster."},
    {"Widget gallery (MDI)", "Steuerelement-Galerie (MDI)"},
    // The dialog's menu.
    {"Paper: %1", "Papier: %1"},
    {"&Paper size", "&Papierformat"},
    {"Letter", "US-Brief"},
    {"Style:", "Stil:"},
    {"Style: %1", "Stil: %1"},
    {"Outlook sheet...", "Outlook-Eigenschaftenblatt..."},
    {"Sheet with a page bar", "Eigenschaftenblatt mit Seitenleiste"},
    {"Album", "Album"},
    {"The album's name and its order of slides.", "Name des Albums und Reihenfolge der Dias."},
    {"Music", "Musik"},
    {"The songs played under the slides.", "Die Lieder, die zu den Dias laufen."},
    {"Disc", "Disc"},
    {"What the disc holds and how it starts.", "Was die Disc enthält und wie sie startet."},
    {"Page: %1", "Seite: %1"},
    {"Main toolbar", "Hauptsymbolleiste"},
};
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == int(GalleryText::Count), "one text per id");

QString g_language = QStringLiteral("en");

} // namespace

QString GalleryString(GalleryText id)
{
    const Text& t = kTexts[int(id)];
    return QString::fromUtf8(g_language == QLatin1String("de") ? t.de : t.en);
}

void SetGalleryLanguage(const QString& language)
{
    g_language = language.startsWith(QLatin1String("de")) ? QStringLiteral("de") : QStringLiteral("en");
    SetUIFLanguage(g_language);
    // Qt's own texts (the colour, font and file dialogs, the edit fields'
    // context menu) in the same language: Qt's translation replaces the one
    // installed before, none for English.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (g_language == QLatin1String("en") || !QCoreApplication::instance())
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator;
    }
}

QString GetGalleryLanguage()
{
    return g_language;
}
