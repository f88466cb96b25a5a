#pragma once
// A desktop palette with known button colours for the drawing tests, so that
// expected pixels can be worked out by hand: face 192 grey, shadow 128 grey,
// highlight white, dark shadow black, light 223 grey, text black, grey text
// 128 grey, selection navy with white text, window white.

#include "uiframework/foundation/GlobalState.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

inline void UseKnownColours()
{
    QPalette pal = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Button, QColor(192, 192, 192));
        pal.setColor(group, QPalette::Window, QColor(192, 192, 192));
        pal.setColor(group, QPalette::Dark, QColor(128, 128, 128));
        pal.setColor(group, QPalette::Light, QColor(255, 255, 255));
        pal.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
        pal.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
        pal.setColor(group, QPalette::ButtonText, QColor(0, 0, 0));
        pal.setColor(group, QPalette::Text, QColor(0, 0, 0));
        pal.setColor(group, QPalette::Base, QColor(255, 255, 255));
        pal.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        pal.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
        pal.setColor(group, QPalette::Link, QColor(0, 0, 255));
    }
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    pal.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 0, 0));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 0, 0));
    QApplication::setPalette(pal);
    theGlobalState.EnsureInitialised();
    theGlobalState.ReloadSystemColors();
}

// The colour of a pixel as (r, g, b), for readable expectations.
inline QColor Px(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

// A picture filled with one colour, for a look to draw on (the pixels it
// leaves alone keep the colour).
inline QImage UIFTestCanvas(int w, int h, const QColor& colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
