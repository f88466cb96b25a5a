#include "app/core/MessageBoxes.h"
#include "app/lang/LangText.h"
#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

TEST(MessageBoxes, IconFollowsTheTypesQuestionBit)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    const struct { UINT type; UINT icon; } cases[] = {
        {MB_OK, MB_ICONINFORMATION},          {MB_OKCANCEL, MB_ICONINFORMATION},
        {MB_YESNOCANCEL, MB_ICONINFORMATION}, {MB_YESNO, MB_ICONQUESTION},
        {MB_RETRYCANCEL, MB_ICONQUESTION},
        // An icon the caller names stays as it is.
        {MB_YESNO | MB_ICONINFORMATION, MB_ICONINFORMATION}, {MB_OK | MB_ICONERROR, MB_ICONERROR},
        {MB_OK | MB_ICONWARNING, MB_ICONWARNING},
    };
    for (const auto& c : cases) {
        prompts.clear();
        prompts.answerMessageBox(IDOK);
        EXPECT_EQ(MessageBoxById(103, c.type), IDOK);
        ASSERT_EQ(prompts.calls().size(), 1);
        const auto& call = prompts.calls().first();
        EXPECT_EQ(call.icon, c.icon) << c.type;
        EXPECT_EQ(call.buttons, c.type & MB_TYPEMASK);
        EXPECT_EQ(call.caption, QStringLiteral("Glennary Vivoduvevevo"));
        EXPECT_EQ(call.text, LoadLangString(103));
    }
    prompts.clear();
    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(MessageBoxText(QStringLiteral("Save changes?"), MB_YESNO), IDNO);
    EXPECT_EQ(prompts.calls().first().text, QStringLiteral("Save changes?"));
}
