#include "uiframework/foundation/UserTools.h"
#include "platform/process/StartProgram.h"

#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Registry.h"

#include <QApplication>
#include <QClipboard>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QStyle>

UIF_IMPLEMENT_SERIAL(CUIFUserTool, CUIFObject, 1)

namespace {
const QString kToolsValue = QStringLiteral("Tools");

// Splits an argument text as a command line does, without a shell: blanks
// separate arguments, double quotes group blanks into one, and a doubled quote
// inside quotes stands for a quote.
QStringList SplitArguments(const QString& text)
{
    QStringList args;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            if (quoted && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                current += c;
                ++i;
            } else {
                quoted = !quoted;
            }
            any = true;
        } else if (!quoted && c.isSpace()) {
            if (any)
                args << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args << current;
    return args;
}

QString ToolsPath(const QString& profile)
{
    return BuildRegistryPath(QStringLiteral("VOVUserToolsManager"), profile);
}
} // namespace

BOOL CUIFUserTool::Invoke()
{
    const CUIFUserToolsManager* manager = GetUserToolsManager();
    if (command.isEmpty() || !manager || !manager->launcher)
        return FALSE;
    // The argument text splits as a command line would, without a shell;
    // macros expand in each argument afterwards, so a path with blanks stays
    // one argument.
    const auto expand = [manager](const QString& text) {
        return manager->expandMacros ? manager->expandMacros(text) : text;
    };
    QStringList args = SplitArguments(arguments);
    for (QString& arg : args)
        arg = expand(arg);
    return manager->launcher(command, args, expand(initialDirectory));
}

void CUIFUserTool::SetCommand(const QString& newCommand)
{
    if (newCommand == command)
        return;
    command = newCommand;
    icon = LoadToolIcon();
}

QIcon CUIFUserTool::LoadToolIcon() const
{
    QString path = command;
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char(':'))) {
        path = QStandardPaths::findExecutable(path);
        if (path.isEmpty())
            return LoadDefaultIcon();
    }
    if (!QFileInfo::exists(path) || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return LoadDefaultIcon();
    const QIcon found = QFileIconProvider().icon(QFileInfo(path));
    return found.isNull() ? LoadDefaultIcon() : found;
}

QIcon CUIFUserTool::LoadDefaultIcon()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    static const QIcon shared = QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                                 QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    return shared;
}

void CUIFUserTool::DrawToolIcon(QPainter* dc, const QRect& rect) const
{
    icon.paint(dc, rect);
}

BOOL CUIFUserTool::CopyIconToClipboard() const
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return FALSE;
    const int size = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QApplication::palette().color(QPalette::Button));
    QPainter p(&image);
    icon.paint(&p, image.rect());
    p.end();
    QApplication::clipboard()->setImage(image);
    return TRUE;
}

void CUIFUserTool::Serialize(CUIFArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(name);
        ar.WriteString(command);
        ar.WriteString(arguments);
        ar.WriteString(initialDirectory);
        ar.WriteDword(commandId);
    } else {
        name = ar.ReadString();
        SetCommand(ar.ReadString());
        arguments = ar.ReadString();
        initialDirectory = ar.ReadString();
        commandId = ar.ReadDword();
    }
}

CUIFUserToolsManager::CUIFUserToolsManager(UINT firstId, UINT lastId, UINT placeholder, const CUIFRuntimeClass* cls)
    : firstCommand(firstId),
      lastCommand(lastId),
      placeholderCommand(placeholder),
      toolClass(cls && cls->IsDerivedFrom(UIF_RUNTIME_CLASS(CUIFUserTool)) && cls->m_pfnCreateObject
                    ? cls
                    : UIF_RUNTIME_CLASS(CUIFUserTool)),
      launcher(qfu::StartProgramDetached)
{
}

CUIFUserToolsManager::~CUIFUserToolsManager()
{
    DeleteAll();
}

void CUIFUserToolsManager::DeleteAll()
{
    qDeleteAll(tools);
    tools.clear();
}

CUIFUserTool* CUIFUserToolsManager::CreateNewTool()
{
    if (firstCommand == 0 || lastCommand < firstCommand)
        return nullptr;
    for (UINT id = firstCommand;; ++id) {
        const bool taken = std::any_of(tools.begin(), tools.end(), [id](const CUIFUserTool* t) { return t->commandId == id; });
        if (!taken) {
            auto* tool = static_cast<CUIFUserTool*>(toolClass->CreateObject());
            tool->commandId = id;
            tools.append(tool);
            return tool;
        }
        if (id == lastCommand)
            return nullptr;
    }
}

BOOL CUIFUserToolsManager::RemoveTool(CUIFUserTool* tool)
{
    if (!tools.removeOne(tool))
        return FALSE;
    delete tool;
    return TRUE;
}

BOOL CUIFUserToolsManager::MoveToolUp(CUIFUserTool* tool)
{
    const qsizetype at = tools.indexOf(tool);
    if (at <= 0)
        return FALSE;
    tools.swapItemsAt(at, at - 1);
    return TRUE;
}

BOOL CUIFUserToolsManager::MoveToolDown(CUIFUserTool* tool)
{
    const qsizetype at = tools.indexOf(tool);
    if (at < 0 || at + 1 >= tools.size())
        return FALSE;
    tools.swapItemsAt(at, at + 1);
    return TRUE;
}

CUIFUserTool* CUIFUserToolsManager::FindToolByCommand(UINT command) const
{
    if (command < firstCommand || command > lastCommand)
        return nullptr;
    for (CUIFUserTool* t : tools)
        if (t->commandId == command)
            return t;
    return nullptr;
}

BOOL CUIFUserToolsManager::RunToolByCommand(UINT command)
{
    CUIFUserTool* tool = FindToolByCommand(command);
    return tool ? tool->Invoke() : FALSE;
}

BOOL CUIFUserToolsManager::LoadState(const QString& profile)
{
    DeleteAll();
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    if (!reg->Open(ToolsPath(profile)))
        return FALSE;
    BOOL ok = reg->ReadObjectList(kToolsValue, tools, UIF_RUNTIME_CLASS(CUIFUserTool));
    // Ids are what tools are found by: one outside the range or twice makes
    // the stored list unusable.
    QList<UINT> seen;
    for (const CUIFUserTool* t : tools) {
        if (!t || t->commandId < firstCommand || t->commandId > lastCommand || seen.contains(t->commandId))
            ok = FALSE;
        else
            seen << t->commandId;
    }
    if (!ok)
        DeleteAll();
    return ok;
}

BOOL CUIFUserToolsManager::SaveState(const QString& profile)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    return reg->CreateKey(ToolsPath(profile)) && reg->WriteObjectList(kToolsValue, tools);
}
