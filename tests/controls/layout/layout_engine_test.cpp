// The layout engine's rule maths, without windows: sizes of each rule kind
// and group type, the two passes that share a group's space, margins, the
// table links and the splitter move.

#include "controls/layout/LayoutEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rule {
    WORD flags;
    int id;
    int size;
};

// A table built from its entries (the end entries included by the caller).
struct Table {
    std::vector<LAYOUTRULE> rules;
    explicit Table(std::initializer_list<Rule> entries)
    {
        rules.resize(entries.size());
        int i = 0;
        for (const Rule& r : entries)
            rules[i++].Set(r.flags, r.id, r.size);
    }
    LAYOUTRULE* operator[](int i) { return &rules[i]; }
};

LONG packed(int lo, int hi)
{
    return LONG(DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16));
}

} // namespace

TEST(LayoutEngine, SizesOfEachKindAlongAndAcrossTheParentsDirection)
{
    struct Case {
        const char* what;
        WORD group;  // the parent's type
        Rule leaf;
        LAYOUTRECT rect; // the leaf's current rectangle
        LAYOUTSIZE desired, minimum, maximum;
    };
    const Case cases[] = {
        {"fixed 30 in a column", LR_VGROUP, {LR_FIXED, -1, 30}, {0, 0, 50, 10}, {50, 30}, {0, 30}, {0x7FFF, 30}},
        {"fixed 30 in a row", LR_HGROUP, {LR_FIXED, -1, 30}, {0, 0, 50, 10}, {30, 10}, {30, 0}, {30, 0x7FFF}},
        {"fixed -2 shrinks to 0, never grows past 2", LR_VGROUP, {LR_FIXED, -1, -2}, {0, 0, 0, 0}, {0, 2}, {0, 0},
         {0x7FFF, 2}},
        {"fill keeps its rectangle", LR_VGROUP, {LR_FILL, -1, 0}, {0, 0, 40, 70}, {40, 70}, {0, 0}, {0x7FFF, 0x7FFF}},
        {"keep size with a packed size", LR_VGROUP, {LR_KEEPSIZE, -1, packed(120, 29)}, {0, 0, 5, 5}, {120, 29},
         {0, 0}, {0x7FFF, 0x7FFF}},
        {"keep size without one keeps its rectangle", LR_HGROUP, {LR_KEEPSIZE, -1, 0}, {3, 4, 63, 24}, {60, 20},
         {0, 0}, {0x7FFF, 0x7FFF}},
        {"a kind of none keeps its rectangle", LR_HGROUP, {0x07, -1, 99}, {0, 0, 11, 12}, {11, 12}, {0, 0},
         {0x7FFF, 0x7FFF}},
    };
    for (const Case& c : cases) {
        Table t{{c.group, 0, 0}, c.leaf, {LR_ENDGROUP, -1, 0}, {LR_ENDTABLE, -1, 0}};
        CLayoutEngine engine(t[0]);
        t[0]->rect = {0, 0, 200, 100};
        t[1]->rect = c.rect;
        LAYOUTSIZES s;
        engine.ComputeSizes(&s, t[1], nullptr);
        EXPECT_EQ(s.desired, c.desired) << c.what;
        EXPECT_EQ(s.minimum, c.minimum) << c.what;
        EXPECT_EQ(s.maximum, c.maximum) << c.what;
    }
}

TEST(LayoutEngine, PercentTakesItsShareAlongAndTheWholeParentAcross)
{
    Table t{{LR_HGROUP, 0, 0}, {LR_PERCENT, -1, 33}, {LR_ENDGROUP, -1, 0}, {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    t[0]->rect = {0, 0, 250, 40};
    LAYOUTSIZES s;
    engine.ComputeSizes(&s, t[1], nullptr);
    EXPECT_EQ(s.desired, (LAYOUTSIZE{82, 40}));
}

TEST(LayoutEngine, GroupSizesFoldTheirChildren)
{
    // Along: minimums and desired sizes add up; across: the largest minimum
    // and desired size, the smallest maximum. The group end closes the group.
    struct Case {
        WORD type;
        LAYOUTSIZE desired, minimum, maximum;
    };
    for (const Case& c : {Case{LR_VGROUP, {30, 50}, {0, 20}, {0x7FFF, 0x7FFF}},
                          Case{LR_HGROUP, {50, 30}, {20, 0}, {0x7FFF, 0x7FFF}}}) {
        Table t{{WORD(c.type), 0, 0}, {LR_FIXED, -1, 20}, {LR_KEEPSIZE, -1, packed(30, 30)}, {LR_ENDGROUP, -1, 0},
                {LR_FIXED, -1, 500}, {LR_ENDTABLE, -1, 0}};
        CLayoutEngine engine(t[0]);
        LAYOUTSIZES s;
        engine.ComputeSizes(&s, t[0], nullptr);
        EXPECT_EQ(s.desired, c.desired) << c.type;
        EXPECT_EQ(s.minimum, c.minimum) << c.type;
        EXPECT_EQ(s.maximum, c.maximum) << c.type;
        // The fixed 500 lies after the group's end: not one of its children.
        EXPECT_EQ(t[2]->next, nullptr);
        EXPECT_EQ(engine.FindParentGroup(t[2]), t[0]);
        EXPECT_EQ(engine.FindParentGroup(t[0]), nullptr);
    }
}

TEST(LayoutEngine, MarginsPadTheDesiredSizeAndOnlyPositiveOnesTheMinimum)
{
    Table t{{LR_VGROUP, 0, packed(-8, 4)}, {LR_FIXED, -1, 10}, {LR_ENDGROUP, -1, 0}, {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    LAYOUTSIZES s;
    engine.ComputeSizes(&s, t[0], nullptr);
    EXPECT_EQ(s.minimum, (LAYOUTSIZE{0, 18}));
    EXPECT_EQ(s.desired, (LAYOUTSIZE{16, 18}));
    int mx = 0, my = 0;
    EXPECT_TRUE(t[0]->GetMargins(&mx, &my));
    EXPECT_EQ(mx, -8);
    EXPECT_EQ(my, 4);
    EXPECT_FALSE(t[1]->GetMargins(&mx, &my));
}

TEST(LayoutEngine, MaximumsSaturateAtTheLimit)
{
    Table t{{LR_HGROUP, 0, 0}, {LR_FIXED, -1, 30000}, {LR_FIXED, -1, 30000}, {LR_ENDGROUP, -1, 0},
            {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    LAYOUTSIZES s;
    engine.ComputeSizes(&s, t[0], nullptr);
    EXPECT_EQ(s.maximum.cx, 0x7FFF);
    EXPECT_EQ(s.desired.cx, 60000);
}

TEST(LayoutEngine, ShortSpaceGoesToTheFirstChildrenInTableOrder)
{
    Table t{{LR_VGROUP, 0, 0}, {LR_FIXED, 1, 30}, {LR_FIXED, 2, 30}, {LR_FIXED, 3, 30}, {LR_ENDGROUP, -1, 0},
            {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    t[0]->rect = {0, 0, 80, 50};
    engine.LayoutGroup(t[0], nullptr);
    EXPECT_EQ(t[1]->rect, (LAYOUTRECT{0, 0, 80, 30}));
    EXPECT_EQ(t[2]->rect, (LAYOUTRECT{0, 30, 80, 50}));
    EXPECT_EQ(t[3]->rect, (LAYOUTRECT{0, 50, 80, 50}));
}

TEST(LayoutEngine, OnlyTheLastFillChildTakesTheRest)
{
    Table t{{LR_HGROUP, 0, 0}, {LR_FILL, 1, 0}, {LR_FIXED, 2, 40}, {LR_FILL, 3, 0}, {LR_KEEPSIZE, 4, packed(25, 5)},
            {LR_ENDGROUP, -1, 0}, {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    t[0]->rect = {10, 5, 310, 45};
    engine.LayoutGroup(t[0], nullptr);
    EXPECT_EQ(t[1]->rect, (LAYOUTRECT{10, 5, 10, 45}));
    EXPECT_EQ(t[2]->rect, (LAYOUTRECT{10, 5, 50, 45}));
    EXPECT_EQ(t[3]->rect, (LAYOUTRECT{50, 5, 285, 45}));
    EXPECT_EQ(t[4]->rect, (LAYOUTRECT{285, 5, 310, 45}));
}

TEST(LayoutEngine, WithoutAFillChildTheRestStaysEmptyAtTheEnd)
{
    Table t{{LR_VGROUP, 0, 0}, {LR_FIXED, 1, 10}, {LR_KEEPSIZE, 2, packed(5, 20)}, {LR_ENDGROUP, -1, 0},
            {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    t[0]->rect = {0, 0, 100, 100};
    engine.LayoutGroup(t[0], nullptr);
    EXPECT_EQ(t[1]->rect, (LAYOUTRECT{0, 0, 100, 10}));
    EXPECT_EQ(t[2]->rect, (LAYOUTRECT{0, 10, 100, 30}));
}

TEST(LayoutEngine, MarginsAreLimitedToHalfTheGroup)
{
    Table t{{LR_VGROUP, 0, packed(8, 4)}, {LR_FILL, 1, 0}, {LR_ENDGROUP, -1, 0}, {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    t[0]->rect = {0, 0, 10, 100};
    engine.LayoutGroup(t[0], nullptr);
    EXPECT_EQ(t[1]->rect, (LAYOUTRECT{5, 4, 5, 96}));
}

TEST(LayoutEngine, NestedGroupsAreLaidOutInTheirParentsPlace)
{
    Table t{{LR_HGROUP, 0, 0},      {LR_FIXED, 1, 20},   {LR_VGROUP | LR_FILL, 0, 0}, {LR_FIXED, 2, 7},
            {LR_FILL, 3, 0},        {LR_ENDGROUP, -1, 0}, {LR_ENDGROUP, -1, 0},       {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    EXPECT_EQ(engine.CountControls(), 5); // the -1 ends count, the id-0 groups do not
    EXPECT_EQ(engine.FindRule(3), t[4]);
    EXPECT_EQ(engine.FindRule(99), nullptr);
    EXPECT_EQ(t[1]->next, t[2]);
    EXPECT_EQ(t[2]->prev, t[1]);
    EXPECT_EQ(engine.FindParentGroup(t[4]), t[2]);
    t[0]->rect = {0, 0, 100, 50};
    engine.LayoutGroup(t[0], nullptr);
    EXPECT_EQ(t[2]->rect, (LAYOUTRECT{20, 0, 100, 50}));
    EXPECT_EQ(t[3]->rect, (LAYOUTRECT{20, 0, 100, 7}));
    EXPECT_EQ(t[4]->rect, (LAYOUTRECT{20, 7, 100, 50}));
}

TEST(LayoutEngine, SplitterMovesTheBoundaryOfItsNeighbours)
{
    Table t{{LR_VGROUP, 0, 0}, {LR_KEEPSIZE, 151, packed(300, 150)}, {LR_FIXED, 1024, 4}, {LR_FILL, 152, 0},
            {LR_ENDGROUP, -1, 0}, {LR_ENDTABLE, -1, 0}};
    CLayoutEngine engine(t[0]);
    t[0]->rect = {0, 0, 300, 400};
    engine.LayoutGroup(t[0], nullptr);
    ASSERT_EQ(t[1]->rect, (LAYOUTRECT{0, 0, 300, 150}));
    ASSERT_EQ(t[2]->rect, (LAYOUTRECT{0, 150, 300, 154}));
    engine.MoveSplitter(engine.FindRule(1024), 0, 20, nullptr);
    EXPECT_EQ(t[1]->rect, (LAYOUTRECT{0, 0, 300, 170}));
    EXPECT_EQ(t[2]->rect, (LAYOUTRECT{0, 170, 300, 174}));
    EXPECT_EQ(t[3]->rect, (LAYOUTRECT{0, 174, 300, 400}));
}
