// The property grid on a dialog, driven with real mouse and keyboard events:
// each kind of item (text, number with spin, list, truth value, colour, font,
// file) is edited with the mouse and with the keyboard, and every change
// reaches the owner as one "UIFM_PROPERTYCHANGED" message with the item.

#include "platform/messages/Messages.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/propgrid/ColorProp.h"
#include "uiframework/foundation/GridHelpers.h"
#include "uiframework/propgrid/MaskEdit.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/propgrid/PropList.h"
#include "uiframework/foundation/RectUtil.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kGridId = 1297;

// The grid's owner: records what the grid tells it.
class Owner : public CMessageReceiver<QDialog> {
public:
    Owner()
    {
        MapMessage(CUIFPropList::PropertyChangedMessage(), [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
            ids << int(w);
            changed << reinterpret_cast<CUIFProp*>(l);
            return 0;
        });
    }
    QList<int> ids;
    QList<CUIFProp*> changed;
};

class PropGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(440, 330);
        grid = new CUIFPropList;
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, QRect(10, 10, 420, 310), &owner,
                                 kGridId));
        auto* general = new CUIFProp(QStringLiteral("General"));
        text = new CUIFProp(QStringLiteral("Name"), CUIFVariant::Bstr(QStringLiteral("Alpha")), QStringLiteral("A name"));
        number = new CUIFProp(QStringLiteral("Count"), CUIFVariant::I4(7));
        number->EnableSpinControl(TRUE, 0, 20);
        list = new CUIFProp(QStringLiteral("Codec"), CUIFVariant::Bstr(QStringLiteral("mp4")));
        for (const char* o : {"mp4", "avi", "mkv"})
            list->AddOption(QString::fromLatin1(o));
        list->AllowEdit(FALSE);
        boolean = new CUIFProp(QStringLiteral("Enabled"), CUIFVariant::Bool(true));
        general->AddSubItem(text);
        general->AddSubItem(number);
        general->AddSubItem(list);
        general->AddSubItem(boolean);
        auto* looks = new CUIFProp(QStringLiteral("Looks"));
        colour = new CUIFColorProp(QStringLiteral("Colour"), RGB(255, 0, 0));
        QFont base(QStringLiteral("DejaVu Sans"));
        base.setPointSize(10);
        font = new CUIFFontProp(QStringLiteral("Font"), base);
        file = new CUIFFileProp(QStringLiteral("File"), TRUE, QStringLiteral("/tmp/a.txt"), QStringLiteral("txt"),
                                QStringLiteral("Text|*.txt||"));
        looks->AddSubItem(colour);
        looks->AddSubItem(font);
        looks->AddSubItem(file);
        EXPECT_EQ(grid->AddProperty(general), 0);
        EXPECT_EQ(grid->AddProperty(looks), 1);
        EXPECT_EQ(grid->AddProperty(general), -1) << "an item already in the grid is refused";
        owner.show();
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    }

    // A point of the item's row in grid widget coordinates: in the value
    // column (or in the name column).
    QPoint valuePoint(const CUIFProp* p, int dx = 20) const
    {
        const int divider = grid->GetListRect().left() + grid->GetLeftColumnWidth();
        return grid->ClientToWidget(QPoint(divider + dx, p->GetRect().center().y()));
    }
    QPoint namePoint(const CUIFProp* p) const
    {
        return grid->ClientToWidget(QPoint(p->GetRect().left() + 30, p->GetRect().center().y()));
    }
    QPoint buttonPoint(const CUIFProp* p) const { return grid->ClientToWidget(p->GetButtonRect().center()); }

    void click(const QPoint& at) { QTest::mouseClick(grid, Qt::LeftButton, {}, at); }
    // A person moves onto an entry of the open list and clicks it (a list
    // ignores a release that comes right after it opened).
    static void pickFromList(QAbstractItemView* view, const QModelIndex& index)
    {
        const QPoint at = view->visualRect(index).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    // Keys go where the keyboard focus is, as a person's typing does.
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(QApplication::focusWidget(), k, mods); }
    QLineEdit* edit(const CUIFProp* p) const { return p->GetInPlaceEdit(); }

    Owner owner;
    CUIFPropList* grid = nullptr;
    CUIFProp* text = nullptr;
    CUIFProp* number = nullptr;
    CUIFProp* list = nullptr;
    CUIFProp* boolean = nullptr;
    CUIFColorProp* colour = nullptr;
    CUIFFontProp* font = nullptr;
    CUIFFileProp* file = nullptr;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
};

TEST_F(PropGridTest, DefaultViewShowsGroupsAndRowsInTheDialogLook)
{
    EXPECT_FALSE(grid->DrawsControlBarColors()) << "on a dialog the grid uses button colours";
    EXPECT_TRUE(grid->IsHeaderCtrl());
    EXPECT_EQ(grid->GetListRect().top(), grid->GetRowHeight() + 4) << "the header sits above the list";
    EXPECT_EQ(grid->GetLeftColumnWidth(), grid->ClientRect().width() / 2);
    EXPECT_EQ(grid->GetRowHeight(), QFontMetrics(grid->font()).height() + 4);
    EXPECT_EQ(number->GetRect().top(), text->GetRect().top() + grid->GetRowHeight());
    EXPECT_EQ(text->GetRect().left(), grid->GetListRect().left() + grid->GetRowHeight()) << "indented by one level";
    EXPECT_EQ(grid->GetVisibleRowCount(), 9);
    grid->EnableHeaderCtrl(FALSE);
    EXPECT_EQ(grid->GetListRect().top(), 0);
    // Rendering the grid draws rows without touching items.
    QImage shot(grid->size(), QImage::Format_RGB32);
    grid->render(&shot);
    EXPECT_FALSE(shot.isNull());
}

TEST_F(PropGridTest, TextItemEditsWithMouseAndKeyboard)
{
    click(valuePoint(text));
    ASSERT_NE(edit(text), nullptr) << "a press on the value of an unselected item selects it and edits it";
    EXPECT_EQ(grid->GetCurSel(), text);
    EXPECT_EQ(edit(text)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(QApplication::focusWidget(), edit(text));
    EXPECT_TRUE(grid->HasGridFocus()) << "the row keeps its focused look while its value is edited";
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Beta"));
    key(Qt::Key_Return);
    EXPECT_EQ(text->GetValue().bstrVal, QStringLiteral("Beta"));
    EXPECT_FALSE(text->IsInPlaceEditing());
    ASSERT_EQ(owner.changed.size(), 1);
    EXPECT_EQ(owner.changed[0], text);
    EXPECT_EQ(owner.ids[0], int(kGridId));
    EXPECT_EQ(QApplication::focusWidget(), grid) << "Enter gives the focus back to the grid";

    // Keyboard only: a character typed on the selected row starts the edit
    // with it; Escape restores the value and tells nobody.
    type(QStringLiteral("Zed"));
    ASSERT_NE(edit(text), nullptr);
    EXPECT_EQ(edit(text)->text(), QStringLiteral("Zed"));
    key(Qt::Key_Escape);
    EXPECT_EQ(text->GetValue().bstrVal, QStringLiteral("Beta"));
    EXPECT_EQ(owner.changed.size(), 1);
    type(QStringLiteral("Q"));
    key(Qt::Key_Return);
    EXPECT_EQ(text->GetValue().bstrVal, QStringLiteral("Q"));
    EXPECT_EQ(owner.changed.size(), 2);

    // Enter with an unchanged text tells nobody.
    QTest::keyClick(grid, Qt::Key_F4);
    ASSERT_NE(edit(text), nullptr);
    key(Qt::Key_Return);
    EXPECT_EQ(owner.changed.size(), 2);
}

TEST_F(PropGridTest, ClickingAnotherRowCommitsTheEdit)
{
    click(valuePoint(text));
    key(Qt::Key_End);
    type(QStringLiteral("X"));
    click(namePoint(number));
    EXPECT_EQ(text->GetValue().bstrVal, QStringLiteral("AlphaX"));
    EXPECT_EQ(grid->GetCurSel(), number);
    EXPECT_EQ(owner.changed.size(), 1);
}

TEST_F(PropGridTest, NumberItemStepsWithTheSpinAndTakesTypedDigits)
{
    click(valuePoint(number));
    ASSERT_NE(edit(number), nullptr);
    CUIFFlatSpinButton* spin = number->GetSpinControl();
    ASSERT_NE(spin, nullptr);
    const QRect spinRect = spin->geometry();
    EXPECT_EQ(RectRight(spinRect), RectRight(grid->ClientToWidget(number->GetRect())));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    EXPECT_EQ(edit(number)->text(), QStringLiteral("8"));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 2));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 2));
    EXPECT_EQ(edit(number)->text(), QStringLiteral("6"));
    key(Qt::Key_Up);
    EXPECT_EQ(edit(number)->text(), QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(number->GetValue().lVal, 7);
    EXPECT_TRUE(owner.changed.isEmpty()) << "the text came back to the value it had";

    // Keyboard: F4 edits, typed digits replace the text, the range holds the spin.
    QTest::keyClick(grid, Qt::Key_F4);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("19"));
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(edit(number)->text(), QStringLiteral("20")) << "the spin stops at the top of its range";
    key(Qt::Key_Return);
    EXPECT_EQ(number->GetValue().vt, VT_I4);
    EXPECT_EQ(number->GetValue().lVal, 20);
    ASSERT_EQ(owner.changed.size(), 1);
    EXPECT_EQ(owner.changed[0], number);

    // Typing on the grid: "007" is another text than "7" and is reported.
    number->SetValue(CUIFVariant::I4(7));
    type(QStringLiteral("007"));
    key(Qt::Key_Return);
    EXPECT_EQ(number->GetValue().lVal, 7);
    EXPECT_EQ(owner.changed.size(), 2);
}

TEST_F(PropGridTest, ListItemChoosesFromItsDropDownAndByKeys)
{
    click(valuePoint(list));
    ASSERT_NE(edit(list), nullptr);
    EXPECT_TRUE(edit(list)->isReadOnly()) << "a list item without free typing";
    ASSERT_FALSE(RectIsEmpty(list->GetButtonRect()));
    EXPECT_EQ(RectRight(list->GetButtonRect()), RectRight(list->GetRect()));
    click(buttonPoint(list));
    auto* combo = list->GetComboBox();
    ASSERT_NE(combo, nullptr);
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); })) << "the button opens the options";
    EXPECT_TRUE(list->IsButtonPressed());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("mp4")) << "the current value is selected";
    const QPoint listTop = view->mapToGlobal(QPoint(0, 0));
    EXPECT_GE(listTop.y(), grid->mapToGlobal(grid->ClientToWidget(list->GetRect()).bottomLeft()).y())
        << "the list opens under the row";
    pickFromList(view, combo->model()->index(1, 0));
    EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    EXPECT_EQ(list->GetValue().bstrVal, QStringLiteral("avi"));
    EXPECT_FALSE(list->IsButtonPressed());
    ASSERT_EQ(owner.changed.size(), 1) << "one change, one message";
    EXPECT_EQ(owner.changed[0], list);

    // Keys on the selected row: a letter finds the next option starting with
    // it, a blank steps to the next option; each ends the edit.
    key(Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_M);
    EXPECT_EQ(list->GetValue().bstrVal, QStringLiteral("mkv"));
    EXPECT_FALSE(list->IsInPlaceEditing());
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(list->GetValue().bstrVal, QStringLiteral("mp4"));
    QTest::keyClick(grid, Qt::Key_Q);
    EXPECT_EQ(list->GetValue().bstrVal, QStringLiteral("mp4")) << "no option starts with q";
    EXPECT_EQ(owner.changed.size(), 3);

    // A double click on the value steps to the next option.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, valuePoint(list));
    EXPECT_EQ(list->GetValue().bstrVal, QStringLiteral("avi"));
}

TEST_F(PropGridTest, ListItemDropsItsOptionsWithF4AndAltDown)
{
    // As on a combo box: F4 and Alt+Down drop the list, on the selected row
    // and in its edit alike; Escape closes it and changes nothing.
    click(namePoint(list));
    ASSERT_EQ(grid->GetCurSel(), list);
    ASSERT_FALSE(list->IsInPlaceEditing());
    const auto dropsWith = [this](Qt::Key k, Qt::KeyboardModifiers mods, const char* what) {
        key(k, mods);
        QComboBox* combo = list->GetComboBox();
        if (!combo || !QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 2000)) {
            ADD_FAILURE() << "no list after " << what;
            return false;
        }
        key(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }, 2000));
        return true;
    };
    ASSERT_TRUE(dropsWith(Qt::Key_F4, {}, "F4 on the grid"));
    ASSERT_TRUE(list->IsInPlaceEditing());
    ASSERT_EQ(QApplication::focusWidget(), edit(list));
    ASSERT_TRUE(dropsWith(Qt::Key_Down, Qt::AltModifier, "Alt+Down in the edit"));
    ASSERT_TRUE(dropsWith(Qt::Key_F4, {}, "F4 in the edit"));
    key(Qt::Key_Escape); // the edit ends
    ASSERT_FALSE(list->IsInPlaceEditing());
    ASSERT_TRUE(dropsWith(Qt::Key_Down, Qt::AltModifier, "Alt+Down on the grid"));
    EXPECT_EQ(list->GetValue().bstrVal, QStringLiteral("mp4"));
    EXPECT_TRUE(owner.changed.isEmpty());

    // The dropped list takes its keys: Down and Enter choose the next option.
    key(Qt::Key_F4);
    QComboBox* combo = list->GetComboBox();
    ASSERT_TRUE(combo && QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 2000));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }, 2000));
    EXPECT_EQ(list->GetValue().bstrVal, QStringLiteral("avi"));
    EXPECT_EQ(owner.changed.size(), 1);
}

TEST_F(PropGridTest, TruthValueOffersTrueAndFalse)
{
    EXPECT_FALSE(boolean->IsAllowEdit());
    EXPECT_EQ(boolean->GetFlags(), PROP_HAS_LIST);
    click(valuePoint(boolean));
    EXPECT_EQ(edit(boolean)->text(), QStringLiteral("True"));
    click(buttonPoint(boolean));
    QComboBox* combo = boolean->GetComboBox();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }));
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("True"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("False"));
    QAbstractItemView* view = combo->view();
    pickFromList(view, combo->model()->index(1, 0));
    EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    EXPECT_EQ(boolean->GetValue().boolVal, VARIANT_FALSE);
    EXPECT_EQ(owner.changed.size(), 1);
    key(Qt::Key_Escape);
    EXPECT_EQ(boolean->GetOptionCount(), 0) << "the two texts are options only while editing";

    // A blank on the grid steps to the other text and ends the edit.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(boolean->GetValue().boolVal, VARIANT_TRUE);
    EXPECT_FALSE(boolean->IsInPlaceEditing());
    EXPECT_EQ(owner.changed.size(), 2);
}

TEST_F(PropGridTest, ColourItemTakesTheDialogsColourOrTypedHex)
{
    prompts.answerColour(RGB(0, 128, 255));
    click(valuePoint(colour, 40));
    ASSERT_TRUE(colour->IsInPlaceEditing());
    EXPECT_EQ(edit(colour)->text(), QStringLiteral("#ff0000"));
    click(buttonPoint(colour));
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::ChooseColor).size(), 1);
    EXPECT_EQ(prompts.calls().last().colour, RGB(255, 0, 0)) << "the dialog starts at the item's colour";
    EXPECT_EQ(colour->GetColor(), RGB(0, 128, 255));
    EXPECT_EQ(colour->GetValue().lVal, std::int32_t(RGB(0, 128, 255)));
    ASSERT_EQ(owner.changed.size(), 1) << "one message for one change";
    EXPECT_TRUE(owner.changed[0]->IsKindOf(UIF_RUNTIME_CLASS(CUIFColorProp)));

    // Typed: only hex digits get in, a text that is no colour keeps the edit open.
    QTest::keyClick(grid, Qt::Key_F4);
    ASSERT_NE(edit(colour), nullptr);
    key(Qt::Key_A, Qt::ControlModifier);
    const int beeps = qfu::MessageBeepCount();
    type(QStringLiteral("#12zz"));
    EXPECT_EQ(edit(colour)->text(), QStringLiteral("#12"));
    EXPECT_EQ(qfu::MessageBeepCount(), beeps + 2) << "z is refused";
    key(Qt::Key_Return);
    EXPECT_TRUE(colour->IsInPlaceEditing()) << "#12 is no colour";
    EXPECT_EQ(qfu::MessageBeepCount(), beeps + 3);
    type(QStringLiteral("ab00"));
    key(Qt::Key_Return);
    EXPECT_FALSE(colour->IsInPlaceEditing());
    EXPECT_EQ(colour->GetColor(), RGB(0x12, 0xab, 0x00));
    EXPECT_EQ(owner.changed.size(), 2);

    // The dialog from the keyboard: F4 on the selected row.
    prompts.answerColour(RGB(1, 2, 3));
    QTest::keyClick(grid, Qt::Key_F4);
    EXPECT_EQ(colour->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(owner.changed.size(), 3);
}

TEST_F(PropGridTest, FontItemOpensTheFontDialogFromMouseAndKeyboard)
{
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    prompts.answerFont(chosen);
    click(valuePoint(font));
    EXPECT_TRUE(edit(font)->isReadOnly()) << "a font is chosen, not typed";
    click(buttonPoint(font));
    EXPECT_EQ(font->GetFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font->GetValue().bstrVal, QStringLiteral("DejaVu Serif, 14pt, Bold"));
    EXPECT_EQ(owner.changed.size(), 1);

    // Keyboard: Alt+Down runs the button; a cancelled dialog changes nothing.
    prompts.answerFontCancelled();
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::ChooseFont).size(), 2);
    EXPECT_EQ(owner.changed.size(), 1);
    QFont other(QStringLiteral("DejaVu Sans Mono"));
    other.setPointSize(9);
    prompts.answerFont(other);
    key(Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_F4);
    EXPECT_EQ(font->GetFont().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(owner.changed.size(), 2);
}

TEST_F(PropGridTest, FileItemTakesAChosenOrTypedPath)
{
    prompts.answerOpenFile({QStringLiteral("/data/b.txt")});
    click(valuePoint(file));
    click(buttonPoint(file));
    const auto calls = prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].fileRequest.folder, QStringLiteral("/tmp"));
    EXPECT_EQ(calls[0].fileRequest.fileName, QStringLiteral("a.txt"));
    EXPECT_EQ(file->GetValue().bstrVal, QStringLiteral("/data/b.txt"));
    EXPECT_EQ(owner.changed.size(), 1);

    ASSERT_NE(edit(file), nullptr) << "the edit goes on with the new path";
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("/x/c.txt"));
    key(Qt::Key_Return);
    EXPECT_EQ(file->GetValue().bstrVal, QStringLiteral("/x/c.txt"));
    EXPECT_EQ(owner.changed.size(), 2);

    // The dialog from the keyboard: Alt+Down on the selected row.
    prompts.answerOpenFile({QStringLiteral("/y/d.txt")});
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(file->GetValue().bstrVal, QStringLiteral("/y/d.txt"));
    EXPECT_EQ(owner.changed.size(), 3);
}

TEST_F(PropGridTest, KeysMoveTheSelectionAndFoldGroups)
{
    auto* general = grid->GetProperty(0);
    auto* looks = grid->GetProperty(1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetCurSel(), general) << "without a selection a key selects the first row";
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetCurSel(), text);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->GetCurSel(), file) << "End descends into the last expanded group";
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->GetCurSel(), font);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->GetCurSel(), general);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_FALSE(general->IsExpanded());
    EXPECT_TRUE(RectIsEmpty(text->GetRect())) << "rows of a collapsed group are hidden";
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetCurSel(), looks);
    QTest::keyClick(grid, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_FALSE(looks->IsExpanded());
    QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(looks->IsExpanded());
    // The expand box with the mouse.
    click(grid->ClientToWidget(QPoint(general->GetRect().left() + grid->GetRowHeight() / 2,
                                      general->GetRect().center().y())));
    EXPECT_TRUE(general->IsExpanded());
    EXPECT_FALSE(RectIsEmpty(text->GetRect()));
}

TEST_F(PropGridTest, DividerMovesWithMouseAndKeys)
{
    const int half = grid->GetLeftColumnWidth();
    const int x = grid->GetListRect().left() + half;
    const int y = text->GetRect().center().y();
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->ClientToWidget(QPoint(x, y)));
    QTest::mouseMove(grid, grid->ClientToWidget(QPoint(x - 60, y)));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->ClientToWidget(QPoint(x - 60, y)));
    EXPECT_EQ(grid->GetLeftColumnWidth(), half - 60);
    EXPECT_EQ(grid->GetHeaderCtrl()->GetItemWidth(0), half - 60 + 2) << "the header follows the divider";

    // Beyond the right edge it stops short of it.
    const int nx = grid->GetListRect().left() + grid->GetLeftColumnWidth();
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->ClientToWidget(QPoint(nx, y)));
    QTest::mouseMove(grid, grid->ClientToWidget(QPoint(grid->ClientRect().width() + 50, y)));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->ClientToWidget(QPoint(grid->ClientRect().width() + 50, y)));
    const int scroll = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    EXPECT_EQ(grid->GetLeftColumnWidth(), grid->ClientRect().width() - scroll - 5);

    // A double click on it puts it back in the middle.
    const int dx = grid->GetListRect().left() + grid->GetLeftColumnWidth();
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->ClientToWidget(QPoint(dx, y)));
    EXPECT_EQ(grid->GetLeftColumnWidth(), grid->ClientRect().width() / 2);

    // Ctrl+Left ten times: 50 pixels, but never less than one row height.
    grid->setFocus();
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(grid, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(grid->GetLeftColumnWidth(), grid->ClientRect().width() / 2 - 50);
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(grid, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(grid->GetLeftColumnWidth(), grid->GetRowHeight());
}

TEST_F(PropGridTest, ScrollsRowsIntoViewWhenTheyDoNotFit)
{
    owner.resize(440, 140);
    grid->resize(420, 120);
    QApplication::processEvents();
    EXPECT_GT(grid->GetScrollTotal(), 0);
    ASSERT_TRUE(grid->GetScrollBarCtrl()->isVisible());
    EXPECT_EQ(grid->GetLeftColumnWidth(), grid->ClientRect().width() / 2) << "a resize centres the divider";
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->GetCurSel(), file);
    EXPECT_GT(grid->GetScrollPos(), 0);
    EXPECT_LE(RectBottom(file->GetRect()), RectBottom(grid->GetListRect())) << "the last row is in view";
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->GetScrollPos(), 0);
    // The wheel scrolls a line per notch.
    QWheelEvent wheel(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &wheel);
    EXPECT_EQ(grid->GetScrollPos(), 1);
    // Down from a row scrolled far away brings the next row back into view.
    grid->SetCurSel(text);
    QTest::keyClick(grid, Qt::Key_End);
    grid->SetCurSel(text);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetCurSel(), number);
    EXPECT_GE(number->GetRect().top(), grid->GetListRect().top() - 1);
}

TEST_F(PropGridTest, DisabledItemsAreNotEditedAndCutNamesShowInPlace)
{
    text->Enable(FALSE);
    click(valuePoint(text));
    EXPECT_EQ(grid->GetCurSel(), text);
    EXPECT_FALSE(text->IsInPlaceEditing());
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_FALSE(text->IsInPlaceEditing());

    // A name too long for its column shows whole over its cell when hovered.
    text->SetName(QStringLiteral("A name that is far too long for the name column of this grid"));
    QImage shot(grid->size(), QImage::Format_RGB32);
    grid->render(&shot);
    ASSERT_TRUE(text->IsNameCut());
    QTest::mouseMove(grid, namePoint(text));
    CUIFInplaceToolTipCtrl* tip = grid->GetInPlaceToolTip();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->GetText(), text->GetName());
    QTest::mouseMove(grid, grid->ClientToWidget(QPoint(grid->GetProperty(0)->GetRect().left() + 3,
                                                       grid->GetProperty(0)->GetRect().center().y())));
    EXPECT_FALSE(tip->isVisible()) << "the expand box hides it";
}

} // namespace
