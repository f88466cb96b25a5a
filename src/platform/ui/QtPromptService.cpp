#include "platform/ui/QtPromptService.h"
#include "platform/ui/TitleFit.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace qfu {

namespace {

struct ButtonSet {
    QList<QMessageBox::StandardButton> buttons; // in the order the type names them
    QMessageBox::StandardButton escape;
};

ButtonSet buttonsOf(UINT type)
{
    using B = QMessageBox;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{B::Ok, B::Cancel}, B::Cancel};
    case MB_ABORTRETRYIGNORE:
        return {{B::Abort, B::Retry, B::Ignore}, B::Abort};
    case MB_YESNOCANCEL:
        return {{B::Yes, B::No, B::Cancel}, B::Cancel};
    case MB_YESNO:
        return {{B::Yes, B::No}, B::No};
    case MB_RETRYCANCEL:
        return {{B::Retry, B::Cancel}, B::Cancel};
    default:
        return {{B::Ok}, B::Ok};
    }
}

QMessageBox::Icon iconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of message boxes: the answer each gives and its English text
// (what the button text provider is asked for).
struct ButtonInfo {
    QMessageBox::StandardButton button;
    int id;
    const char* english;
};
constexpr ButtonInfo kButtons[] = {
    {QMessageBox::Ok, IDOK, "OK"},         {QMessageBox::Cancel, IDCANCEL, "Cancel"},
    {QMessageBox::Abort, IDABORT, "&Abort"}, {QMessageBox::Retry, IDRETRY, "&Retry"},
    {QMessageBox::Ignore, IDIGNORE, "&Ignore"}, {QMessageBox::Yes, IDYES, "&Yes"},
    {QMessageBox::No, IDNO, "&No"},
};

const ButtonInfo* buttonInfo(QMessageBox::StandardButton b)
{
    for (const ButtonInfo& info : kButtons)
        if (info.button == b)
            return &info;
    return nullptr;
}

int idOf(QMessageBox::StandardButton b)
{
    const ButtonInfo* info = buttonInfo(b);
    return info ? info->id : 0;
}

std::unique_ptr<QFileDialog> fileDialog(QWidget* parent, const FileDialogRequest& r, const QString& folder)
{
    auto dialog = std::make_unique<QFileDialog>(parent, r.title, folder);
    QStringList filters;
    for (const FileFilter& f : r.filters)
        filters << QtPromptService::nameFilter(f);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters.value(r.filterIndex, filters.first()));
    }
    if (!r.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty())
        dialog->selectFile(r.fileName);
    return dialog;
}

FileDialogAnswer runFileDialog(QFileDialog& dialog)
{
    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.accepted = true;
    answer.files = dialog.selectedFiles();
    answer.filterIndex = std::max<qsizetype>(0, dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    return answer;
}

std::function<QString(const QString&)>& textProvider()
{
    static std::function<QString(const QString&)> provider;
    return provider;
}

// The provider's text for an English one; empty where there is no provider
// or it has no text.
QString provided(const QString& english)
{
    return textProvider() && !english.isEmpty() ? textProvider()(english) : QString();
}

QString englishButtonText(QMessageBox::StandardButton b)
{
    const ButtonInfo* info = buttonInfo(b);
    return info ? QString::fromLatin1(info->english) : QString();
}

} // namespace

void QtPromptService::SetTextProvider(std::function<QString(const QString&)> provider)
{
    textProvider() = std::move(provider);
}

QMessageBox* QtPromptService::buildMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                              UINT type)
{
    auto* box = new QMessageBox(iconOf(type), caption, text, QMessageBox::NoButton, parent);
    const ButtonSet set = buttonsOf(type);
    for (QMessageBox::StandardButton b : set.buttons) {
        QPushButton* button = box->addButton(b);
        // A button the provider has no text for keeps Qt's own label.
        if (const QString label = provided(englishButtonText(b)); button && !label.isEmpty())
            button->setText(label);
    }
    const int defIndex = int((type & MB_DEFMASK) >> 8);
    box->setDefaultButton(set.buttons.value(defIndex, set.buttons.first()));
    box->setEscapeButton(set.escape);
    KeepTitleWhole(box);
    return box;
}

int QtPromptService::answerOf(const QMessageBox& box, UINT type)
{
    const auto* clicked = box.clickedButton();
    if (!clicked)
        return SafeMessageBoxAnswer(type);
    const int id = idOf(box.standardButton(const_cast<QAbstractButton*>(clicked)));
    return id ? id : SafeMessageBoxAnswer(type);
}

QString QtPromptService::nameFilter(const FileFilter& filter)
{
    // The description may already show its patterns in parentheses; Qt reads
    // the patterns from the last parentheses, so they are put there afresh.
    // A description whose parenthesis was never closed ("Project File(*.wmq")
    // loses that tail too.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)?\\s*$"));
    QString description = filter.description;
    description.remove(trailingPatterns);
    if (const QString name = provided(description); !name.isEmpty())
        description = name;
    QStringList patterns;
    for (const QString& p : filter.patterns)
        patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
}

int QtPromptService::doMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type)
{
    std::unique_ptr<QMessageBox> box(buildMessageBox(parent, text, caption, type));
    box->exec();
    return answerOf(*box, type);
}

QString QtPromptService::startFolder(const QString& folder, const QString& fileName) const
{
    if (!folder.isEmpty())
        return folder;
    if (QDir::isAbsolutePath(fileName))
        return QFileInfo(fileName).absolutePath();
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    return QDir::homePath();
}

void QtPromptService::remember(const QString& chosen, bool isFolder)
{
    if (!chosen.isEmpty())
        m_lastFolder = isFolder ? chosen : QFileInfo(chosen).absolutePath();
}

FileDialogAnswer QtPromptService::doOpenFile(QWidget* parent, const FileDialogRequest& request)
{
    auto dialog = fileDialog(parent, request, startFolder(request.folder, request.fileName));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    FileDialogAnswer answer = runFileDialog(*dialog);
    if (answer.accepted)
        remember(answer.files.value(0), false);
    return answer;
}

FileDialogAnswer QtPromptService::doSaveFile(QWidget* parent, const FileDialogRequest& request)
{
    auto dialog = fileDialog(parent, request, startFolder(request.folder, request.fileName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    FileDialogAnswer answer = runFileDialog(*dialog);
    if (answer.accepted)
        remember(answer.files.value(0), false);
    return answer;
}

QString QtPromptService::doBrowseFolder(QWidget* parent, const QString& title, const QString& folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, startFolder(folder, QString()));
    remember(chosen, true);
    return chosen;
}

BOOL QtPromptService::doChooseColor(QWidget* parent, COLORREF& colour, const QString& title)
{
    const QColor initial(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    const QColor chosen = QColorDialog::getColor(initial, parent, title);
    if (!chosen.isValid())
        return FALSE;
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return TRUE;
}

BOOL QtPromptService::doChooseFont(QWidget* parent, QFont& font, const QString& title)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent, title);
    if (!ok)
        return FALSE;
    font = chosen;
    return TRUE;
}

} // namespace qfu
