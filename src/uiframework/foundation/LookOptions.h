#pragma once
// What a look reads of the widget it draws, as values the widget fills for
// the call (as a QStyleOption carries a widget's state to a QStyle): a look
// that draws from these reaches into no widget, and a test can draw a part
// without making the widget.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QRect>
#include <QString>

// A tasks pane group's caption.
struct CUIFTasksCaptionOption {
    QRect captionRect;
    QString caption;
    QImage icon;                       // null: none
    BOOL special = FALSE;              // the special (highlighted) group
    BOOL collapsed = FALSE;
    COLORREF captionColor = COLORREF(-1);    // -1: the look's
    COLORREF hotCaptionColor = COLORREF(-1); // -1: the look's
    int textOffset = 0;                // the text's distance from the left without an icon
};

// A task of a tasks pane.
struct CUIFTaskOption {
    QRect rect;
    QString name;
    QImage image;                      // null: none
    int imageWidth = 0;                // the room an image takes (the pane's image width)
    int iconTextSpacing = 0;
    BOOL command = FALSE;              // a link that runs a command, else a label
    BOOL enabled = TRUE;
    BOOL separator = FALSE;
    BOOL wrap = FALSE;                 // the text wraps in its rectangle
    COLORREF textColor = COLORREF(-1);       // -1: the look's
    COLORREF hotTextColor = COLORREF(-1);    // -1: the look's
};

// A property grid.
struct CUIFPropListOption {
    BOOL controlBarColors = FALSE;     // bar colours (a grid not on a dialog)
};

// A header control.
struct CUIFHeaderCtrlOption {
    BOOL onDialog = FALSE;             // on a dialog (dialog colours), else bar colours
};
