// The caption bar's places without a widget: each element on its side or
// from the middle, inside the margins, the text's drawing rectangle clear of
// the image and the button.

#include "uiframework/bars/CaptionBarLayout.h"

#include <gtest/gtest.h>

namespace {

using L = CUIFCaptionBarLayout;

struct Element {
    int alignment = 0; // 0: none
    QSize size;        // the button: its width only
};

L Lay(Element image, Element button, Element text)
{
    L l;
    l.client = QRect(0, 4, 400, 24);
    l.hasImage = image.alignment != 0;
    l.imageSize = image.size;
    l.imageAlignment = image.alignment;
    l.hasButton = button.alignment != 0;
    l.buttonWidth = button.size.width();
    l.buttonAlignment = button.alignment;
    l.hasText = text.alignment != 0;
    l.textSize = text.size;
    l.textAlignment = text.alignment;
    l.Compute();
    return l;
}

} // namespace

TEST(CaptionBarLayout, ElementsOnTheirSidesOrFromTheMiddle)
{
    const QSize icon(16, 16), word(50, 14), button(60, 0);
    struct Row {
        const char* what;
        Element image, button, text;
        QRect imageRect, buttonRect, textRect, textDrawRect;
    };
    const Row rows[] = {
        {"a text alone starts inside the margin, centred across", {}, {}, {L::AlignLeft, word},
         {}, {}, QRect(4, 9, 50, 14), QRect(4, 9, 50, 14)},
        {"a button alone on the right touches the edge", {}, {L::AlignRight, button}, {},
         {}, QRect(340, 4, 60, 24), {}, {}},
        {"and on the left", {}, {L::AlignLeft, button}, {},
         {}, QRect(0, 4, 60, 24), {}, {}},
        {"image, text, button: spacing between", {L::AlignLeft, icon}, {L::AlignRight, button}, {L::AlignLeft, word},
         QRect(4, 8, 16, 16), QRect(340, 4, 60, 24), QRect(24, 9, 50, 14), QRect(24, 9, 50, 14)},
        {"a long text is cut at the margin and drawn clear of the button", {}, {L::AlignRight, button},
         {L::AlignLeft, QSize(400, 14)}, {}, QRect(340, 4, 60, 24), QRect(4, 9, 392, 14), QRect(4, 9, 332, 14)},
        {"centred ones line up from the middle", {L::AlignCenter, icon}, {L::AlignCenter, button},
         {L::AlignCenter, word}, QRect(137, 8, 16, 16), QRect(157, 4, 60, 24), QRect(221, 9, 50, 14),
         QRect(221, 9, 50, 14)},
        {"a button of no alignment ends the layout", {L::AlignLeft, icon}, {5, button}, {L::AlignLeft, word},
         QRect(4, 8, 16, 16), {}, {}, {}},
    };
    for (const Row& row : rows) {
        const L l = Lay(row.image, row.button, row.text);
        EXPECT_EQ(l.imageRect, row.imageRect) << row.what;
        EXPECT_EQ(l.buttonRect, row.buttonRect) << row.what;
        EXPECT_EQ(l.textRect, row.textRect) << row.what;
        EXPECT_EQ(l.textDrawRect, row.textDrawRect) << row.what;
    }
}
