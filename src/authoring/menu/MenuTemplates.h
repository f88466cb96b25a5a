#pragma once
// The disc-menu template catalogue: one record per template found, in scan
// order, filled once when the menu view initialises and emptied at shutdown.
//
// Scan order: the folders the caller hands in (the application reads them
// from the settings store: MenuTemplateFolders), in their order; then the
// program's own "template" folder. A folder string already scanned is not
// scanned again; a file name already taken (whatever its letter case) is
// skipped, so a template in an earlier folder wins; a file that does not parse
// is not listed. Within a folder files come in name order.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class CDVDMenu;
class CDVDProject;

// Each text field has a fixed width in bytes of UTF-8, terminator included:
// path 260, name 100, description 1024. A path of 260 bytes or more is not
// listed at all; a longer name or description is cut (at a character
// boundary) to 99 and 1023 bytes.
struct MenuTemplateEntry {
    static constexpr int kPathBytes = 260;
    static constexpr int kNameBytes = 100;
    static constexpr int kDescriptionBytes = 1024;

    QString xmlPath;
    QString previewPath;
    QString name;
    QString description;
    QImage previewImage; // null when the picture did not load
};

// Where the scan puts what it finds: the menu view's template list.
class IMenuTemplateList {
public:
    virtual ~IMenuTemplateList() = default;
    // Appends an item; its index, or -1 when the list refused it.
    virtual int AddTemplateItem(const QString& name, MenuTemplateEntry* entry) = 0;
    virtual int TemplateItemCount() const = 0;
    virtual void SelectTemplateItem(int index) = 0;
    // Checked before each file: set when the view is being destroyed.
    virtual bool IsScanAborted() const = 0;
    virtual void SetScanDone() = 0;
};

// The catalogue, in scan order (records owned).
QList<MenuTemplateEntry*>& theMenuTemplates();

// Fills the catalogue and the list, selects the project's template (or the
// default, then naming it in the project) and sets the menu's base path.
// -1 for a null list, else 0.
int ScanMenuTemplates(IMenuTemplateList* list, CDVDProject* project, CDVDMenu& menu, const QStringList& folders);

// Adds the templates of one folder. FALSE when the scan was aborted.
// foundIndex / defaultIndex receive the list index of the project's template
// and of the default; seenNames holds the upper-cased file names taken;
// basePath becomes the folder (without trailing '/') the project's template
// was found in.
BOOL AddMenuTemplatesFromFolder(IMenuTemplateList* list, const QString& folder, int& foundIndex, int& defaultIndex,
                                QStringList& seenNames, QString& basePath, const QString& projectTemplate);

// Switches the menu to the catalogue's "19basic.xml". 1 when done, 0 when the
// catalogue has no such file (the menu is then unchanged).
int SelectDefaultMenuTemplate(CDVDMenu& menu);

// Frees every record; 1.
int FreeMenuTemplateList();

// The template file a project's template name stands for: the catalogue's
// record of that file name, else the file in the program's template folder,
// else the catalogue's or the program's default. Empty when there is none.
QString FindMenuTemplateFile(const QString& templateName);

// The default template's file name.
inline constexpr const char* kDefaultMenuTemplate = "19basic.xml";
