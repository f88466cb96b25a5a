#include "platform/ui/PromptService.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <thread>

using namespace qfu;
using Kind = CScriptedPrompts::Kind;

TEST(ScriptedPrompts, AnswersFromTheScriptAndRecordsTextCaptionButtonsAndIcon)
{
    CScriptedPrompts prompts;
    ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDYES);
    EXPECT_EQ(Prompts().MessageBox(nullptr, QStringLiteral("Do you really want to cancel the operation?"),
                                   QStringLiteral("Glennary"), MB_YESNO | MB_ICONQUESTION),
              IDYES);
    ASSERT_EQ(prompts.calls().size(), 1);
    const auto& c = prompts.calls().first();
    EXPECT_EQ(c.kind, Kind::MessageBox);
    EXPECT_EQ(c.text, QStringLiteral("Do you really want to cancel the operation?"));
    EXPECT_EQ(c.caption, QStringLiteral("Glennary"));
    EXPECT_EQ(c.buttons, UINT(MB_YESNO));
    EXPECT_EQ(c.icon, UINT(MB_ICONQUESTION));
    EXPECT_TRUE(c.scripted);
    EXPECT_EQ(prompts.unscriptedCount(), 0);
}

TEST(ScriptedPrompts, AfxMessageBoxGivesQuestionsTheQuestionIconAndOthersTheWarning)
{
    CScriptedPrompts prompts;
    ScopedPromptService use(prompts);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Glennary Vivoduvevevo"));
    struct Case {
        UINT type;
        UINT icon;
    };
    const Case cases[] = {
        {MB_YESNO, MB_ICONQUESTION},          {MB_YESNOCANCEL, MB_ICONQUESTION},
        {MB_OK, MB_ICONEXCLAMATION},          {MB_OKCANCEL, MB_ICONEXCLAMATION},
        {MB_RETRYCANCEL, 0},                  {MB_YESNO | MB_ICONHAND, MB_ICONHAND},
        {MB_OK | MB_ICONINFORMATION, MB_ICONINFORMATION},
    };
    for (const Case& k : cases)
        AfxMessageBox(QStringLiteral("text"), k.type);
    const auto calls = prompts.callsOf(Kind::MessageBox);
    ASSERT_EQ(calls.size(), int(std::size(cases)));
    for (int i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].icon, cases[i].icon);
        EXPECT_EQ(calls[i].buttons, cases[i].type & MB_TYPEMASK);
        EXPECT_EQ(calls[i].caption, QStringLiteral("Glennary Vivoduvevevo"));
    }
}

TEST(ScriptedPrompts, UnscriptedPromptsGetTheSafeAnswer)
{
    CScriptedPrompts prompts;
    ScopedPromptService use(prompts);
    const std::pair<UINT, int> safe[] = {{MB_OK, IDOK},       {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO},
                                         {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL},
                                         {MB_ABORTRETRYIGNORE, IDABORT}};
    for (const auto& [type, answer] : safe)
        EXPECT_EQ(Prompts().MessageBox(nullptr, {}, {}, type), answer);
    EXPECT_FALSE(Prompts().OpenFile(nullptr, {}).accepted);
    EXPECT_TRUE(Prompts().BrowseFolder(nullptr, {}, {}).isEmpty());
    COLORREF c = RGB(1, 2, 3);
    EXPECT_FALSE(Prompts().ChooseColor(nullptr, c));
    EXPECT_EQ(c, RGB(1, 2, 3));
    EXPECT_EQ(prompts.unscriptedCount(), int(std::size(safe)) + 3);
}

TEST(ScriptedPrompts, FileFolderAndColourDialogs)
{
    CScriptedPrompts prompts;
    ScopedPromptService use(prompts);
    prompts.answerOpenFile({"/photos/a.jpg", "/photos/b.jpg"}, 1);
    prompts.answerSaveFile(QStringLiteral("/out/disc.iso"));
    prompts.answerFileDialogCancelled(Kind::SaveFile);
    prompts.answerFolder(QStringLiteral("/home/user/Pictures"));
    prompts.answerColour(RGB(255, 0, 0));

    FileDialogRequest open;
    open.title = QStringLiteral("Add Photos");
    open.folder = QStringLiteral("/photos");
    open.multiSelect = true;
    open.filters = ParseFileFilters(QStringLiteral("Image Files (*.jpg;*.bmp)|*.jpg;*.bmp|All Files (*.*)|*.*||"));
    const FileDialogAnswer a = Prompts().OpenFile(nullptr, open);
    EXPECT_TRUE(a.accepted);
    EXPECT_EQ(a.files.size(), 2);
    EXPECT_EQ(a.filterIndex, 1);

    FileDialogRequest save;
    save.filters = ParseFileFilters(QStringLiteral("Disc Image File (*.iso)|*.iso||"));
    EXPECT_EQ(Prompts().SaveFile(nullptr, save).files, QStringList{"/out/disc.iso"});
    EXPECT_FALSE(Prompts().SaveFile(nullptr, save).accepted);
    EXPECT_EQ(Prompts().BrowseFolder(nullptr, QStringLiteral("Temporary folder"), QStringLiteral("/tmp")),
              QStringLiteral("/home/user/Pictures"));
    COLORREF colour = RGB(0, 0, 0);
    EXPECT_TRUE(Prompts().ChooseColor(nullptr, colour));
    EXPECT_EQ(colour, RGB(255, 0, 0));
    EXPECT_EQ(prompts.pendingAnswers(), 0);

    const auto opens = prompts.callsOf(Kind::OpenFile);
    ASSERT_EQ(opens.size(), 1);
    EXPECT_EQ(opens[0].caption, QStringLiteral("Add Photos"));
    EXPECT_TRUE(opens[0].fileRequest.multiSelect);
    EXPECT_EQ(opens[0].fileRequest.filters.size(), 2);
    EXPECT_EQ(prompts.callsOf(Kind::BrowseFolder).first().folder, QStringLiteral("/tmp"));
}

TEST(ScriptedPrompts, ParsesFilterLists)
{
    const QList<FileFilter> f =
        ParseFileFilters(QStringLiteral("CUE/BIN Image File(*.cue)|*.cue|Music (*.mp3;*.wav)|*.mp3; *.wav||ignored|x"));
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0], (FileFilter{QStringLiteral("CUE/BIN Image File(*.cue)"), {"*.cue"}}));
    EXPECT_EQ(f[1].patterns, QStringList({"*.mp3", "*.wav"}));
    EXPECT_TRUE(ParseFileFilters(QString()).isEmpty());
}

TEST(ScriptedPrompts, PromptsFromAWorkerThreadAreRefused)
{
    CScriptedPrompts prompts;
    ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDYES);
    int answer = 0;
    std::thread([&] { answer = Prompts().MessageBox(nullptr, QStringLiteral("from a worker"), {}, MB_YESNO); })
        .join();
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_EQ(prompts.pendingAnswers(), 1);
}

TEST(ScriptedPrompts, ScopedInstallerRestoresThePreviousService)
{
    IPromptService* production = &Prompts();
    {
        CScriptedPrompts outer;
        ScopedPromptService a(outer);
        EXPECT_EQ(&Prompts(), &outer);
        {
            CScriptedPrompts inner;
            ScopedPromptService b(inner);
            EXPECT_EQ(&Prompts(), &inner);
        }
        EXPECT_EQ(&Prompts(), &outer);
    }
    EXPECT_EQ(&Prompts(), production);
}
