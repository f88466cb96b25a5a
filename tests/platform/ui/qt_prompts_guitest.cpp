#include "support/TestEnv.h"
#include "platform/ui/QtPromptService.h"
#include "platform/ui/TitleFit.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qfu;

namespace {

// Acts on the modal dialog as soon as it is up, as a user would; the
// returned timer must live until the dialog has been answered.
template <class Dialog>
std::unique_ptr<QTimer> whenShown(std::function<void(Dialog*)> act)
{
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, act] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            t->stop();
            act(d);
        }
    });
    t->start(10);
    return timer;
}

// An empty file named name in dir: its path, or nothing when it cannot be made.
QString emptyFile(const QString& dir, const QString& name)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) ? path : QString();
}

} // namespace

TEST(QtPromptService, MessageBoxButtonsIconAndDefaultFollowTheType)
{
    struct Case {
        UINT type;
        QList<QMessageBox::StandardButton> buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton escape;
    };
    using B = QMessageBox;
    const Case cases[] = {
        {MB_OK, {B::Ok}, B::NoIcon, B::Ok, B::Ok},
        {MB_YESNO | MB_ICONQUESTION, {B::Yes, B::No}, B::Question, B::Yes, B::No},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2, {B::Yes, B::No, B::Cancel}, B::Warning, B::No,
         B::Cancel},
        {MB_OKCANCEL | MB_ICONHAND, {B::Ok, B::Cancel}, B::Critical, B::Ok, B::Cancel},
        {MB_RETRYCANCEL | MB_ICONINFORMATION, {B::Retry, B::Cancel}, B::Information, B::Retry, B::Cancel},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {B::Abort, B::Retry, B::Ignore}, B::NoIcon, B::Ignore, B::Abort},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        std::unique_ptr<QMessageBox> box(QtPromptService::buildMessageBox(nullptr, "text", "caption", k.type));
        QList<QMessageBox::StandardButton> buttons;
        for (QAbstractButton* b : box->buttons())
            buttons << box->standardButton(b);
        std::sort(buttons.begin(), buttons.end());
        QList<QMessageBox::StandardButton> expected = k.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(box->icon(), k.icon);
        EXPECT_EQ(box->standardButton(box->defaultButton()), k.defaultButton);
        EXPECT_EQ(box->standardButton(box->escapeButton()), k.escape);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("caption"));
    }
}

TEST(QtPromptService, MessageBoxAnswersWithThePressedButton)
{
    QtPromptService service;
    const std::pair<QMessageBox::StandardButton, int> presses[] = {
        {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    for (const auto& [button, id] : presses) {
        auto user = whenShown<QMessageBox>([b = button](QMessageBox* box) { box->button(b)->click(); });
        EXPECT_EQ(service.MessageBox(nullptr, "Save changes?", "Glennary", MB_YESNOCANCEL), id);
    }
    auto user = whenShown<QMessageBox>([](QMessageBox* box) { box->reject(); }); // Escape
    EXPECT_EQ(service.MessageBox(nullptr, "Stop?", "Glennary", MB_YESNO), IDNO);
}

// A short message under a long title: the box is as wide as the title bar
// needs, so the window manager shows the title whole.
TEST(QtPromptService, AMessageBoxIsWideEnoughForItsTitle)
{
    const QString caption = QStringLiteral("Nach einer neuen Version von Glennary Vivoduvevevo suchen");
    std::unique_ptr<QMessageBox> box(QtPromptService::buildMessageBox(nullptr, "Ok.", caption, MB_OK));
    box->show();
    QApplication::processEvents();
    EXPECT_GE(box->width(), TitleBarWidth(caption, box->font()));
    // A short title leaves the box its own size.
    std::unique_ptr<QMessageBox> small(QtPromptService::buildMessageBox(nullptr, "Ok.", "Hint", MB_OK));
    small->show();
    QApplication::processEvents();
    EXPECT_LT(small->width(), box->width());
}

TEST(QtPromptService, FileDialogsUseTheRequestAndReturnTheChoice)
{
    const QString dir = qfutest::freshDir(QStringLiteral("dlg"));
    const QString photo = emptyFile(dir, QStringLiteral("beach.jpg"));
    ASSERT_FALSE(photo.isEmpty());

    QtPromptService service;
    FileDialogRequest request;
    request.title = QStringLiteral("Add Photos");
    request.folder = dir;
    request.filters = ParseFileFilters(QStringLiteral("Image Files (*.jpg)|*.jpg|All Files (*.*)|*.*||"));
    request.filterIndex = 1;
    QStringList shownFilters;
    QString shownTitle;
    auto user = whenShown<QFileDialog>([&](QFileDialog* d) {
        shownFilters = d->nameFilters();
        shownTitle = d->windowTitle();
        d->selectFile(photo);
        static_cast<QDialog*>(d)->accept(); // what the Open button does
    });
    const FileDialogAnswer a = service.OpenFile(nullptr, request);
    EXPECT_EQ(shownTitle, QStringLiteral("Add Photos"));
    EXPECT_EQ(shownFilters, QStringList({"Image Files (*.jpg)", "All Files (*)"}));
    ASSERT_TRUE(a.accepted);
    EXPECT_EQ(a.files, QStringList{photo});
    EXPECT_EQ(a.filterIndex, 1);

    user = whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(service.SaveFile(nullptr, request).accepted);
}

TEST(QtPromptService, FileDialogsWithoutAFolderStartAtHomeThenWhereTheUserLastChose)
{
    const QString dir = qfutest::freshDir(QStringLiteral("last"));
    const QString other = qfutest::freshDir(QStringLiteral("other"));
    const QString photo = emptyFile(dir, QStringLiteral("beach.jpg"));
    ASSERT_FALSE(photo.isEmpty());

    QtPromptService service;
    FileDialogRequest request;
    request.fileName = QStringLiteral("disc.iso"); // a name without a folder
    QString shown;
    auto user = whenShown<QFileDialog>([&](QFileDialog* d) {
        shown = d->directory().absolutePath();
        // The user types the photo's full path and opens it.
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "no file name field";
            d->reject();
            return;
        }
        name->setText(photo);
        static_cast<QDialog*>(d)->accept();
    });
    // Not the folder the program was started in.
    ASSERT_NE(QDir::currentPath(), QDir::homePath());
    ASSERT_TRUE(service.OpenFile(nullptr, FileDialogRequest{}).accepted);
    EXPECT_EQ(shown, QDir(QDir::homePath()).absolutePath());

    user = whenShown<QFileDialog>([&](QFileDialog* d) {
        shown = d->directory().absolutePath();
        d->reject();
    });
    service.SaveFile(nullptr, request);
    EXPECT_EQ(shown, QDir(dir).absolutePath()) << "where the last file was chosen";

    // A folder or a full path in the request still decides.
    request.fileName = QDir(other).filePath(QStringLiteral("disc.iso"));
    user = whenShown<QFileDialog>([&](QFileDialog* d) {
        shown = d->directory().absolutePath();
        d->reject();
    });
    service.SaveFile(nullptr, request);
    EXPECT_EQ(shown, QDir(other).absolutePath());
}

TEST(QtPromptService, ColourDialogReturnsTheChosenColour)
{
    QtPromptService service;
    auto user = whenShown<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(10, 20, 30));
        d->accept();
    });
    COLORREF c = RGB(200, 100, 50);
    EXPECT_TRUE(service.ChooseColor(nullptr, c, QStringLiteral("Background")));
    EXPECT_EQ(c, RGB(10, 20, 30));

    user = whenShown<QColorDialog>([](QColorDialog* d) { d->reject(); });
    EXPECT_FALSE(service.ChooseColor(nullptr, c));
    EXPECT_EQ(c, RGB(10, 20, 30));
}

TEST(QtPromptService, ButtonsAndFileTypeNamesTakeTheirTextsFromTheProvider)
{
    QtPromptService::SetTextProvider([](const QString& english) {
        return english == "&Yes"          ? QStringLiteral("&Ja")
               : english == "&No"         ? QStringLiteral("&Nein")
               : english == "Image Files" ? QStringLiteral("Bilddateien")
                                          : QString();
    });
    QString yes, no;
    auto user = whenShown<QMessageBox>([&](QMessageBox* box) {
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::Yes)->click();
    });
    QtPromptService service;
    EXPECT_EQ(service.MessageBox(nullptr, "Frage", "Glennary", MB_YESNO), IDYES);

    // A file type's name without its patterns is asked for; a name the
    // provider has no text for stays English.
    FileDialogRequest request;
    request.folder = qfutest::freshDir(QStringLiteral("names"));
    request.filters = ParseFileFilters(QStringLiteral("Image Files (*.jpg)|*.jpg|All Files(*.*)|*.*||"));
    QStringList shownFilters;
    auto chooser = whenShown<QFileDialog>([&](QFileDialog* d) {
        shownFilters = d->nameFilters();
        d->reject();
    });
    EXPECT_FALSE(service.OpenFile(nullptr, request).accepted);
    QtPromptService::SetTextProvider({});
    EXPECT_EQ(yes, "&Ja");
    EXPECT_EQ(no, "&Nein");
    EXPECT_EQ(shownFilters, QStringList({"Bilddateien (*.jpg)", "All Files (*)"}));
}
