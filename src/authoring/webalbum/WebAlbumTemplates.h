#pragma once
// The web album template catalogue. Each sub-folder of the content folder's
// "web_template" is one template; each style sheet in its "styles" folder is
// one style of it. The burn view's web album page lists every template and
// style as one flat list ("Name(Style)", or "Name" for a template without
// styles) with its preview picture, and stores the user's choice and the
// output folder here; the web album run asks for the output folder, for the
// settings record of the chosen template and style, and generates each
// album through the page generator.
//
// A template folder holds:
//   default.ini      [default] Flash=0|1, Size=<rows>x<columns>,
//                    Thumb=<width>x<height>, Slide=<width>x<height>
//   styles/*.css     one style each; the chosen one becomes res/styles.css
//   preview.jpg      the preview of a template without styles
//   preview-<style>.jpg   the preview of each style
//   index.htt, frameset.htt, slide.htt   page templates (WebTemplateEngine.h)
//   res/*            files copied into the album's "res" folder
//
// Templates and styles are listed in name order. Hidden folders are not
// templates. The catalogue is used on the user-interface thread; Generate
// runs on the web album worker while the run's dialog is modal.

#include "authoring/webalbum/WebAlbumSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WebAlbumReport;

struct WebAlbumTemplate {
    QString name;        // the folder name
    QStringList styles;  // style sheet titles (file names without ".css")
};

class CWebAlbumTemplates {
public:
    CWebAlbumTemplates();
    virtual ~CWebAlbumTemplates();
    CWebAlbumTemplates(const CWebAlbumTemplates&) = delete;
    CWebAlbumTemplates& operator=(const CWebAlbumTemplates&) = delete;

    // The content folder's "web_template/" (with the trailing '/').
    static QString GetTemplateRoot();
    // Lists the templates of the root (GetTemplateRoot, or the one given to
    // SetTemplateRoot). Always TRUE.
    BOOL LoadTemplates();
    // Lists another root from the next LoadTemplates on (tests, and a
    // template folder of the user's own).
    void SetTemplateRoot(const QString& root);

    int GetTemplateCount() const { return int(m_templates.size()); }
    const WebAlbumTemplate* GetTemplate(int index) const;

    // The flat list of selectable entries: a template with n styles gives n
    // entries, one without styles gives one.
    int GetStyleCount() const;
    // The template and style of a flat index; FALSE (template 0, style -1)
    // when no entry has that index.
    BOOL FindStyle(int flat, int& templateIndex, int& styleIndex) const;
    QString GetStylePreviewPath(int flat) const;
    QString GetStyleDisplayName(int flat) const;
    // Selects the entry (template 0, style -1 when not found); returns the
    // FindStyle result.
    BOOL SelectStyle(int flat);
    const WebAlbumTemplate* GetSelectedTemplate() const;
    int GetSelectedTemplateIndex() const { return m_selectedTemplate; }
    int GetSelectedStyleIndex() const { return m_selectedStyle; }

    // The folder the web albums go to: the user's pictures folder (the home
    // folder without one) followed by "/WebSlideshow" until SetOutputFolder
    // changes it.
    QString GetOutputFolder();
    void SetOutputFolder(const QString& folder) { m_outputFolder = folder; }

    // The settings of the selected template and style (template folder,
    // style file, Flash, rows and columns, thumbnail and slide sizes) over
    // the record's defaults. Always TRUE.
    BOOL GetSettings(WEBALBUMSETTINGS& settings) const;

    // Runs the page generator on a copy of settings. TRUE when the album was
    // made; the report (when given) says what happened.
    BOOL Generate(const WEBALBUMSETTINGS& settings, WebAlbumReport* report = nullptr);

private:
    // The template of a flat index and its style index, clamped to its
    // styles.
    const WebAlbumTemplate* resolve(int flat, int& style) const;

    QString m_outputFolder;
    int m_selectedTemplate = 0;
    int m_selectedStyle = -1;
    WEBALBUMSETTINGS m_settings;
    QString m_root;
    QString m_rootOverride;
    QList<WebAlbumTemplate*> m_templates;
};

// The program's catalogue (made and loaded at start-up); null before.
CWebAlbumTemplates* GetWebTemplates();
// Installs the program's catalogue (the caller keeps ownership; null clears).
void SetWebTemplates(CWebAlbumTemplates* templates);
