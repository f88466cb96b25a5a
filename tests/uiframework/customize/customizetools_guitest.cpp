// The Tools page of the customisation sheet and its editable list: tools
// added, renamed, moved and deleted through the keys and buttons, the
// manager kept in step, and the fields stored as they are typed.
#include "../frames/FrameFixture.h"

#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/customize/CustomizePageTools.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/bars/MenuPushButton.h"
#include "uiframework/bars/PopupMenu.h"

#include <QPushButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr UINT kFirstTool = 0x8000, kLastTool = 0x8002, kToolsPlaceholder = 0x7FFF;

class UIFToolsPageTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void TearDown() override
    {
        if (CUIFToolbarCustomize* open = CUIFToolbarCustomize::Current())
            open->OnClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UIFFrameFixture::TearDown();
    }
    CUIFUserToolsPage* Open()
    {
        auto* sheet = new CUIFToolbarCustomize(frame.get(), TRUE, 0);
        EXPECT_TRUE(sheet->Create());
        CUIFUserToolsPage* page = sheet->ToolsPage();
        if (page) {
            sheet->Pages()->setCurrentWidget(page);
            sheet->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
            page->List()->Body()->setFocus();
        }
        return page;
    }
    QWidget* Body(CUIFUserToolsPage* page) { return page->List()->Body(); }
    // Names a new tool as a person would: Insert, the name, Enter.
    void AddByKeys(CUIFUserToolsPage* page, const QString& name)
    {
        QTest::keyClick(Body(page), Qt::Key_Insert);
        ASSERT_TRUE(page->List()->IsEditing());
        QWidget* editor = page->List()->Editor();
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    QStringList ToolNames() const
    {
        QStringList names;
        for (const CUIFUserTool* tool : tools.Tools())
            names << tool->name;
        return names;
    }
    QStringList ListNames(CUIFUserToolsPage* page) const
    {
        QStringList names;
        for (int i = 0; i < page->List()->GetCount(); ++i)
            names << page->List()->GetItemText(i);
        return names;
    }
    CUIFUserToolsManager tools{kFirstTool, kLastTool, kToolsPlaceholder};
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scopedPrompts{prompts};
};

TEST_F(UIFToolsPageTest, InsertNamesANewToolAndEscapeDropsTheItemWithoutATool)
{
    CUIFUserToolsPage* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Command()->isEnabled()) << "no tool, no fields";
    AddByKeys(page, QStringLiteral("Viewer"));
    EXPECT_EQ(ToolNames(), QStringList{"Viewer"});
    EXPECT_EQ(ListNames(page), QStringList{"Viewer"});
    EXPECT_EQ(page->CurrentTool(), tools.Tools().value(0));
    EXPECT_TRUE(page->Command()->isEnabled());

    QTest::keyClick(Body(page), Qt::Key_Insert);
    ASSERT_TRUE(page->List()->IsEditing());
    ASSERT_NE(page->List()->Editor(), nullptr);
    QTest::keyClicks(page->List()->Editor(), "Gone");
    QTest::keyClick(page->List()->Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(page->List()->IsEditing());
    EXPECT_EQ(ListNames(page), QStringList{"Viewer"});
    EXPECT_EQ(ToolNames(), QStringList{"Viewer"});
}

TEST_F(UIFToolsPageTest, AnEmptyNameKeepsTheOldOneAndF2Renames)
{
    CUIFUserToolsPage* page = Open();
    AddByKeys(page, QStringLiteral("Viewer"));
    QTest::keyClick(Body(page), Qt::Key_F2);
    ASSERT_TRUE(page->List()->IsEditing());
    QWidget* editor = page->List()->Editor();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ListNames(page), QStringList{"Viewer"});
    QTest::keyClick(Body(page), Qt::Key_F2);
    editor = page->List()->Editor();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Editor");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ToolNames(), QStringList{"Editor"});
}

TEST_F(UIFToolsPageTest, ASlowSecondClickRenamesButADragDoesNot)
{
    CUIFUserToolsPage* page = Open();
    AddByKeys(page, QStringLiteral("Viewer"));
    QWidget* viewport = page->List()->Body()->viewport();
    const QRect rect = page->List()->Body()->visualItemRect(page->List()->Body()->item(0));
    const QPoint at = rect.center();
    const QPoint far = at + QPoint(QApplication::startDragDistance() + 4, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, far);
    EXPECT_FALSE(page->List()->IsEditing());
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    ASSERT_TRUE(page->List()->IsEditing());
    QTest::keyClick(page->List()->Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(ToolNames(), QStringList{"Viewer"});
}

TEST_F(UIFToolsPageTest, AltUpAndDownMoveTheToolAndDeleteSelectsTheNext)
{
    CUIFUserToolsPage* page = Open();
    AddByKeys(page, QStringLiteral("One"));
    AddByKeys(page, QStringLiteral("Two"));
    AddByKeys(page, QStringLiteral("Three"));
    ASSERT_EQ(page->List()->GetSelItem(), 2);
    QTest::keyClick(Body(page), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(ListNames(page), (QStringList{"One", "Three", "Two"}));
    EXPECT_EQ(ToolNames(), (QStringList{"One", "Three", "Two"}));
    QTest::keyClick(Body(page), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(Body(page), Qt::Key_Up, Qt::AltModifier); // first already: nothing
    EXPECT_EQ(ToolNames(), (QStringList{"Three", "One", "Two"}));
    QTest::mouseClick(page->List()->Button(CUIFEditableList::ActionMoveDown), Qt::LeftButton);
    EXPECT_EQ(ToolNames(), (QStringList{"One", "Three", "Two"}));
    EXPECT_EQ(page->List()->GetSelItem(), 1);

    // The tool being deleted has a button on a bar.
    auto* bar = new CUIFToolBar(nullptr, 0xE801);
    bar->SetButtons({kNew, tools.Tools()[1]->commandId, kOpen});
    frame->AddControlBar(bar);
    QTest::keyClick(Body(page), Qt::Key_Delete);
    QList<UINT> left;
    for (int i = 0; i < bar->GetCount(); ++i)
        left << bar->GetButton(i)->nID;
    EXPECT_EQ(left, (QList<UINT>{kNew, kOpen}));
    EXPECT_EQ(ListNames(page), (QStringList{"One", "Two"}));
    EXPECT_EQ(ToolNames(), (QStringList{"One", "Two"}));
    EXPECT_EQ(page->List()->GetSelItem(), 1);
    EXPECT_EQ(page->CurrentTool(), tools.Tools().value(1));
}

TEST_F(UIFToolsPageTest, AFullRangeRefusesANewToolAndSaysWhy)
{
    CUIFUserToolsPage* page = Open();
    for (const char* name : {"A", "B", "C"})
        AddByKeys(page, QString::fromLatin1(name));
    ASSERT_EQ(tools.Tools().size(), 3);
    AddByKeys(page, QStringLiteral("D"));
    EXPECT_EQ(ListNames(page), (QStringList{"A", "B", "C"}));
    ASSERT_FALSE(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).isEmpty());
    EXPECT_TRUE(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).last().text.contains("3"));
}

TEST_F(UIFToolsPageTest, TheButtonsTooltipsNameTheirKeys)
{
    CUIFUserToolsPage* page = Open();
    const QString tip = page->List()->Button(CUIFEditableList::ActionNew)->toolTip();
    EXPECT_TRUE(tip.endsWith(QLatin1Char(')'))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral(" ("))) << tip.toStdString();
}

TEST_F(UIFToolsPageTest, WhatThePageChangedSurvivesASaveAndLoad)
{
    CUIFUserToolsPage* page = Open();
    AddByKeys(page, QStringLiteral("One"));
    QTest::keyClicks(page->Arguments(), "--fast");
    QTest::keyClicks(page->Folder(), "/tmp");
    AddByKeys(page, QStringLiteral("Two"));
    QTest::keyClick(Body(page), Qt::Key_Up, Qt::AltModifier);
    CUIFToolbarCustomize::Current()->OnClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(tools.SaveState(QStringLiteral("Test\\")));
    tools.LoadState(QStringLiteral("Elsewhere\\"));
    ASSERT_TRUE(tools.Tools().isEmpty());
    ASSERT_TRUE(tools.LoadState(QStringLiteral("Test\\")));
    EXPECT_EQ(ToolNames(), (QStringList{"Two", "One"}));
    EXPECT_EQ(tools.Tools()[1]->arguments, QStringLiteral("--fast"));
    EXPECT_EQ(tools.Tools()[1]->initialDirectory, QStringLiteral("/tmp"));
}

TEST_F(UIFToolsPageTest, AMacroChosenFromItsMenuIsTypedIntoItsLineAndStored)
{
    tools.initialDirectoryMenu.AddCommand(0x8100, QStringLiteral("&Home folder"));
    tools.macroTexts[0x8100] = QStringLiteral("$(Home)");
    CUIFUserToolsPage* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ArgumentsMacros()->isHidden()) << "no arguments macros, no button";
    EXPECT_FALSE(page->FolderMacros()->isHidden());
    EXPECT_FALSE(page->FolderMacros()->isEnabled()) << "no tool selected";
    AddByKeys(page, QStringLiteral("Viewer"));
    ASSERT_TRUE(page->FolderMacros()->isEnabled());
    QTest::keyClicks(page->Folder(), "/a//b");
    page->Folder()->setSelection(2, 1); // the macro replaces a selection as typing would
    CUIFMenuButton* button = page->FolderMacros();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(button->GetPopupMenu(), nullptr);
    QTest::keyClick(button, Qt::Key_H);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button->GetPopupMenu(), nullptr);
    EXPECT_EQ(page->Folder()->text(), QStringLiteral("/a$(Home)/b"));
    EXPECT_EQ(tools.Tools().value(0)->initialDirectory, QStringLiteral("/a$(Home)/b"));
    EXPECT_TRUE(page->Arguments()->text().isEmpty());
}

TEST_F(UIFToolsPageTest, TheProgramIsChosenWithTheManagersFileTypes)
{
    tools.fileFilter = QStringLiteral("Programs|*|Scripts|*.sh||");
    tools.defaultExtension = QStringLiteral("sh");
    CUIFUserToolsPage* page = Open();
    AddByKeys(page, QStringLiteral("Viewer"));
    prompts.answerOpenFile({QStringLiteral("/usr/bin/viewer")});
    QTest::mouseClick(page->Browse(), Qt::LeftButton);
    const auto calls = prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].fileRequest.filters.size(), 2);
    EXPECT_EQ(calls[0].fileRequest.defaultSuffix, QStringLiteral("sh"));
    EXPECT_EQ(page->Command()->text(), QStringLiteral("/usr/bin/viewer"));
    EXPECT_EQ(tools.Tools().value(0)->GetCommand(), QStringLiteral("/usr/bin/viewer"));
}

// The editor's browse button (on where a list asks for it): the chosen file
// becomes the text being typed, which Enter then keeps; a cancelled dialog
// leaves the typing alone.
TEST_F(UIFToolsPageTest, TheEditorsBrowseButtonPutsTheChosenFileIntoTheName)
{
    CUIFUserToolsPage* page = Open();
    CUIFUserToolsList* list = page->List();
    QTest::keyClick(Body(page), Qt::Key_Insert);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(list->BrowseButton(), nullptr) << "off unless the list asks for it";
    QTest::keyClick(list->Editor(), Qt::Key_Escape);
    QApplication::processEvents();

    list->browseInEditor = TRUE;
    QTest::keyClick(Body(page), Qt::Key_Insert);
    ASSERT_TRUE(list->IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(list->Editor());
    ASSERT_NE(editor, nullptr);
    QToolButton* browse = list->BrowseButton();
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->parentWidget(), editor);
    EXPECT_EQ(browse->geometry().right(), editor->rect().right());
    QTest::keyClicks(editor, "typed");
    prompts.answerFileDialogCancelled(qfu::CScriptedPrompts::Kind::OpenFile);
    QTest::mouseClick(browse, Qt::LeftButton);
    ASSERT_TRUE(list->IsEditing());
    EXPECT_EQ(editor->text(), QStringLiteral("typed"));
    prompts.answerOpenFile({QStringLiteral("/usr/bin/viewer")});
    QTest::mouseClick(browse, Qt::LeftButton);
    ASSERT_TRUE(list->IsEditing()) << "the dialog does not end the renaming";
    EXPECT_EQ(editor->text(), QStringLiteral("/usr/bin/viewer"));
    EXPECT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile).last().fileRequest.fileName,
              QStringLiteral("typed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ToolNames(), QStringList{"/usr/bin/viewer"});
}

} // namespace
