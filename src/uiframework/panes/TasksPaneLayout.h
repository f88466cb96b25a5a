#pragma once
// The tasks pane's layout maths, apart from the widget: the places of one
// page's group captions, group areas and tasks in the tasks rectangle, the
// height they need, the scroll range in rows and the hover scroll bands.
// The pane measures (fonts, images, the look's metrics) and applies the
// places to its groups and hosted widgets; this places.
//
// Groups stack from the top less the rows scrolled away: a caption (when the
// group has one; a group icon taller than it pushes it down), then the tasks
// one under the other with the task spacing between them. A folded group
// (collapsed, with a caption, collapsible) shows its caption only; the group
// being animated shows as much of its tasks as its animated height. The last
// group may sit at the bottom of the tasks rectangle while nothing scrolls.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <functional>

struct CUIFTasksPaneLayout {
    struct Task {
        // Inputs.
        BOOL window = FALSE;  // a hosted widget, windowHeight pixels high
        int windowHeight = 0;
        BOOL visible = TRUE;
        BOOL wrap = FALSE;    // the text wraps at the group's width
        BOOL minTen = FALSE;  // a wrapped text gets at least 10 pixels
        QString text;
        // In: the place of the last layout; out: the new place (a folded
        // group leaves a hosted widget's place as it was).
        QRect rect;
    };
    struct Group {
        // Inputs.
        BOOL hasCaption = FALSE;
        BOOL collapsed = FALSE;
        BOOL alignBottom = FALSE;
        QSize icon;           // the caption's icon, empty: none
        QList<Task> tasks;
        // Outputs of Compute.
        QRect captionRect, groupRect;
    };

    // Inputs: the area and the metrics.
    QRect tasksRect;
    int vertMargin = 0, horzMargin = 0;
    int groupSpacing = 0;
    int captionMinHeight = 0;    // a caption is at least this high
    int captionExtraHeight = 0;  // and the caption font's height plus this
    int taskHorzOffset = 0;
    int iconTextSpacing = 0;
    int taskSpacing = 0;
    QSize imageSize{16, 16};     // a task's image
    int captionFontHeight = 0;   // the caption (bold) font's line height
    int taskFontHeight = 0;      // the task (link) font's line height
    // The height of text wrapped at width pixels in the task font.
    std::function<int(const QString& text, int width)> wrappedHeight;
    BOOL collapsibleGroups = TRUE;
    // Inputs: the state.
    int scrollPos = 0;           // rows scrolled away
    int maxScroll = 0;           // 0: nothing scrolls (the last group may sit at the bottom)
    int animatedGroup = -1;      // the index of the group being animated, -1: none
    int animatedHeight = 0;      // the height of its tasks shown so far
    QList<Group> groups;         // the page's groups in order

    // Outputs of Compute.
    int rowHeight = 0;           // a scroll row: the taller of a task image and a caption line
    int contentHeight = 0;       // the height the groups need unscrolled (0 without room)

    void Compute();

    // The scroll range in rows.
    struct Scroll {
        int pageRows = 0;
        int maxScroll = 0;
        int scrollPos = 0;
    };
    // For the tasks rectangle less reserved pixels (a hover band), content
    // pixels high: nothing scrolls while it fits; the position is kept in
    // range.
    static Scroll ScrollRange(const QRect& tasks, int reserved, int contentHeight, int rowHeight, int scrollPos);
    // The last position the range allows.
    static int LastScrollPos(int maxScroll, int pageRows) { return std::max(0, maxScroll - pageRows + 1); }
    // Rows are left below the page shown.
    static BOOL CanScrollDown(const Scroll& s) { return s.maxScroll >= 1 && s.maxScroll - s.pageRows >= s.scrollPos; }

    // The hover scroll bands, bandHeight pixels high, shown where the tasks
    // can scroll; they take their room from the tasks, so no task lies under
    // one.
    struct Bands {
        QRect up, down, tasks;
    };
    static Bands ScrollBands(const QRect& tasks, int bandHeight, const Scroll& s);
};
