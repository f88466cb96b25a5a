// Property items without a grid: the tree, options, and the display and
// parsing of each value type.

#include "uiframework/propgrid/Prop.h"

#include <gtest/gtest.h>

TEST(PropItem, TreeAndOptions)
{
    CUIFProp group(QStringLiteral("Group"));
    auto* a = new CUIFProp(QStringLiteral("A"), CUIFVariant::I4(1));
    auto* b = new CUIFProp(QStringLiteral("B"), CUIFVariant::I4(2));
    EXPECT_FALSE(a->AddSubItem(b)) << "only groups have sub-items";
    EXPECT_TRUE(group.AddSubItem(a));
    EXPECT_TRUE(group.AddSubItem(b));
    EXPECT_EQ(a->GetParent(), &group);
    EXPECT_EQ(b->GetDepth(), 1);
    EXPECT_TRUE(group.IsSubItem(b));
    EXPECT_EQ(group.GetSubItem(2), nullptr);
    EXPECT_EQ(group.GetExpandedRowCount(), 2);
    group.Expand(FALSE);
    EXPECT_EQ(group.GetExpandedRowCount(), 0);
    EXPECT_FALSE(a->AreAncestorsExpanded());
    CUIFProp empty(QStringLiteral("Empty"));
    empty.Expand(FALSE);
    EXPECT_TRUE(empty.IsExpanded()) << "a group without sub-items does not fold";

    EXPECT_TRUE(a->AddOption(QStringLiteral("x")));
    EXPECT_FALSE(a->AddOption(QStringLiteral("x"))) << "no duplicate options";
    EXPECT_TRUE(a->AddOption(QStringLiteral("X"))) << "options compare with case";
    EXPECT_EQ(a->GetFlags(), PROP_HAS_LIST);
    EXPECT_TRUE(a->IsKindOf(UIF_RUNTIME_CLASS(CUIFProp)));
}

TEST(PropItem, FormatsAndParsesEachType)
{
    struct Case {
        CUIFVariant value;
        QString shown;
        QString typed;
        QString after;
    };
    const Case cases[] = {
        {CUIFVariant::I2(-5), "-5", " 12abc", "12"},
        {CUIFVariant::I4(7), "7", "007", "7"},
        {CUIFVariant::UI2(3), "3", "x", "0"},
        {CUIFVariant::UI4(9), "9", "+42", "42"},
        {CUIFVariant::R4(1.5f), "1.500000", "  2.25 ", "2.250000"},
        {CUIFVariant::R4(1.5f), "1.500000", "abc", "0.000000"},
        {CUIFVariant::R8(0.125), "0.125000", "", "0.000000"},
        {CUIFVariant::Bstr("text"), "text", " two words ", " two words "},
        {CUIFVariant::Bool(true), "True", "False  ", "False"},
        {CUIFVariant::Bool(false), "False", "true", "False"},
        {CUIFVariant::UI1(0), "", "AB", "A"},
    };
    for (const Case& c : cases) {
        CUIFProp p(QStringLiteral("P"), c.value);
        EXPECT_EQ(p.FormatProperty(), c.shown) << qPrintable(c.shown);
        EXPECT_TRUE(p.TextToVar(c.typed));
        EXPECT_EQ(p.FormatProperty(), c.after) << qPrintable(c.typed);
        EXPECT_EQ(p.GetValue().vt, c.value.vt);
    }
    // A VT_INT value becomes VT_I4 when parsed, and no longer counts as changed.
    CUIFProp n(QStringLiteral("N"), CUIFVariant::Int(4));
    EXPECT_TRUE(n.TextToVar(QStringLiteral("5")));
    EXPECT_EQ(n.GetValue().vt, VT_I4);
    EXPECT_FALSE(n.IsValueChanged());
    // A type without an editor.
    CUIFVariant date;
    date.vt = VT_DATE;
    CUIFProp d(QStringLiteral("D"), date);
    EXPECT_EQ(d.FormatProperty(), QStringLiteral("*** error ***"));
    EXPECT_FALSE(d.TextToVar(QStringLiteral("1")));
}

TEST(PropItem, ValueListJoinsAndSplitsItsSubItems)
{
    CUIFProp size(QStringLiteral("Size"), 0, TRUE);
    auto* w = new CUIFProp(QStringLiteral("W"), CUIFVariant::I4(1));
    auto* h = new CUIFProp(QStringLiteral("H"), CUIFVariant::I4(2));
    auto* d = new CUIFProp(QStringLiteral("D"), CUIFVariant::I4(3));
    size.AddSubItem(w);
    size.AddSubItem(h);
    size.AddSubItem(d);
    EXPECT_FALSE(size.IsExpanded()) << "a value list starts folded";
    EXPECT_EQ(size.FormatProperty(), QStringLiteral("1, 2, 3"));
    // Set values as a commit would split the text.
    w->TextToVar(QStringLiteral("5"));
    EXPECT_EQ(size.FormatProperty(), QStringLiteral("5, 2, 3"));
    // Values keep their type; another type is ignored.
    w->SetValue(CUIFVariant::Bstr(QStringLiteral("x")));
    EXPECT_EQ(w->GetValue().vt, VT_I4);
    w->SetValue(CUIFVariant::I4(9));
    EXPECT_TRUE(w->IsValueChanged());
    w->ResetOriginalValue();
    EXPECT_EQ(w->GetValue().lVal, 1);
}
