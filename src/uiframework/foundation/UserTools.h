#pragma once
// User tools: programs the user adds to the menus, each with a name, the
// program, its arguments, a working folder and a command id of its own from the
// manager's range. The manager hands out the ids, keeps the list in menu order,
// runs a tool by its command and stores the list as "Tools" under the
// "VOVUserToolsManager" section (the archive image of the list: count, then
// each tool with its class record and name, program, arguments, folder and
// command id).
//
// Tools start through the manager's launcher (the platform's process layer is
// the only place that starts programs): the program and the arguments split
// into a vector, never through a shell.
//
// UI thread only.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/ProcessWide.h"
#include "uiframework/foundation/RuntimeClass.h"

#include <QIcon>
#include <QRect>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QPainter;

class CUIFUserTool : public CUIFObject {
    UIF_DECLARE_SERIAL(CUIFUserTool)
public:
    // Starts the program; false when the command is empty or it did not start.
    virtual BOOL Invoke();
    // Takes a new program and its icon; the same text changes nothing.
    void SetCommand(const QString& command);
    const QString& GetCommand() const { return command; }
    // The program's icon: a bare file name is looked up on the search path;
    // the shared default icon when it is not found.
    virtual QIcon LoadToolIcon() const;
    static QIcon LoadDefaultIcon();
    const QIcon& Icon() const { return icon; }
    // Draws the icon into the rectangle.
    virtual void DrawToolIcon(QPainter* dc, const QRect& rect) const;
    // Puts the icon, on the button face colour, on the clipboard as an image.
    BOOL CopyIconToClipboard() const;

    void Serialize(CUIFArchive& ar) override;

    QString name;
    QString arguments;
    QString initialDirectory;
    UINT commandId = 0;

private:
    QString command;
    QIcon icon;
};

class CUIFUserToolsManager : public CUIFProcessWide<CUIFUserToolsManager> {
public:
    // Starts a program with its argument vector in a folder; true when it started.
    using Launcher = std::function<bool(const QString& program, const QStringList& args, const QString& folder)>;

    // Tools take ids from first to last (inclusive); toolClass makes new tools
    // (CUIFUserTool or a subclass; anything else falls back to CUIFUserTool).
    CUIFUserToolsManager(UINT firstId, UINT lastId, UINT placeholder,
                         const CUIFRuntimeClass* toolClass = UIF_RUNTIME_CLASS(CUIFUserTool));
    ~CUIFUserToolsManager();

    // A new tool with the lowest free id, appended; null when the range is full.
    CUIFUserTool* CreateNewTool();
    // Removes and deletes the tool; false when it is not listed.
    BOOL RemoveTool(CUIFUserTool* tool);
    BOOL MoveToolUp(CUIFUserTool* tool);
    BOOL MoveToolDown(CUIFUserTool* tool);
    // The first tool with the command; null outside the range or when none.
    CUIFUserTool* FindToolByCommand(UINT command) const;
    BOOL RunToolByCommand(UINT command);
    const QList<CUIFUserTool*>& Tools() const { return tools; }

    // Replaces the list with the stored one; false (list empty) when there is
    // none or it cannot be read, or holds ids outside the range or twice.
    BOOL LoadState(const QString& profile = QString());
    BOOL SaveState(const QString& profile = QString());

    const UINT firstCommand;
    const UINT lastCommand;
    // The menu item that stands for the tools list.
    const UINT placeholderCommand;
    const CUIFRuntimeClass* const toolClass;
    // How tools start: detached through the process layer (tests set their
    // own); unset, no tool starts (Invoke gives false).
    Launcher launcher;

    // The Tools page's dialog for a tool's program: its type list in the
    // "Programs|*|..." form (empty: every file) and the suffix a typed name
    // without one gets.
    QString fileFilter;
    QString defaultExtension;
    // The macros the Tools page offers for the arguments and the initial
    // folder (an empty menu: no button): choosing an item inserts the text
    // macroTexts holds for its command. The program expands them when a tool
    // starts (expandMacros, given each argument after splitting and the
    // folder; unset: tools start with the text as typed).
    CUIFMenu argumentsMenu;
    CUIFMenu initialDirectoryMenu;
    std::map<UINT, QString> macroTexts;
    std::function<QString(const QString&)> expandMacros;

private:
    void DeleteAll();
    QList<CUIFUserTool*> tools;
};

// The process's user tools manager, null unless the program made one.
inline CUIFUserToolsManager* GetUserToolsManager()
{
    return CUIFUserToolsManager::Instance();
}
