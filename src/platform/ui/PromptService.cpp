#include "platform/ui/PromptService.h"

#include "platform/log/Log.h"
#include "platform/ui/QtPromptService.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <atomic>

namespace qfu {

namespace {

std::atomic<IPromptService*> g_installed{nullptr};

bool refuseOffGuiThread(const char* what, const QString& text)
{
    if (IsGuiThread())
        return false;
    LogError("%s asked outside the GUI thread was refused: %s", what, qUtf8Printable(text));
    return true;
}

} // namespace

QList<FileFilter> ParseFileFilters(const QString& filterList)
{
    QList<FileFilter> filters;
    const QStringList parts = filterList.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break; // the "||" that ends the list
        FileFilter f;
        f.description = parts[i];
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            f.patterns << p.trimmed();
        filters << f;
    }
    return filters;
}

int SafeMessageBoxAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNO:
        return IDNO;
    default:
        return IDCANCEL; // OK/Cancel, Yes/No/Cancel, Retry/Cancel
    }
}

int IPromptService::MessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type)
{
    if (refuseOffGuiThread("A message box", text))
        return SafeMessageBoxAnswer(type);
    return doMessageBox(parent, text, caption, type);
}

FileDialogAnswer IPromptService::OpenFile(QWidget* parent, const FileDialogRequest& request)
{
    if (refuseOffGuiThread("An open-file dialog", request.title))
        return {};
    return doOpenFile(parent, request);
}

FileDialogAnswer IPromptService::SaveFile(QWidget* parent, const FileDialogRequest& request)
{
    if (refuseOffGuiThread("A save-file dialog", request.title))
        return {};
    return doSaveFile(parent, request);
}

QString IPromptService::BrowseFolder(QWidget* parent, const QString& title, const QString& folder)
{
    if (refuseOffGuiThread("A folder dialog", title))
        return {};
    return doBrowseFolder(parent, title, folder);
}

BOOL IPromptService::ChooseColor(QWidget* parent, COLORREF& colour, const QString& title)
{
    if (refuseOffGuiThread("A colour dialog", title))
        return FALSE;
    return doChooseColor(parent, colour, title);
}

BOOL IPromptService::ChooseFont(QWidget* parent, QFont& font, const QString& title)
{
    if (refuseOffGuiThread("A font dialog", title))
        return FALSE;
    return doChooseFont(parent, font, title);
}

IPromptService& Prompts()
{
    static QtPromptService production;
    IPromptService* installed = g_installed.load();
    return installed ? *installed : production;
}

IPromptService* SetPromptService(IPromptService* service)
{
    return g_installed.exchange(service);
}

ScopedPromptService::ScopedPromptService(IPromptService& service)
    : m_previous(SetPromptService(&service))
{
}

ScopedPromptService::~ScopedPromptService()
{
    SetPromptService(m_previous);
}

bool IsGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace qfu

int AfxMessageBox(const QString& text, UINT type)
{
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            type |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            type |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    QWidget* parent = qfu::IsGuiThread() ? QApplication::activeWindow() : nullptr;
    return qfu::Prompts().MessageBox(parent, text, QGuiApplication::applicationDisplayName(), type);
}
