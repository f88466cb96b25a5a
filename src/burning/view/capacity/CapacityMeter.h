#pragma once
// The capacity meter of the main window's status bar (pane and control
// 31001): a ruler that sets the project's estimated size against the chosen
// disc, a DVD scale of 0 to 4800 MB with a red limit line at 4700 MB, or a CD
// scale of 0 to 800 MB with the limit at 740 MB. Green up to the limit, red
// past it.

#include "platform/core/WinTypes.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QRect>
#include <QWidget>

class QPainter;

class CCapacityMeter : public QWidget {
    Q_OBJECT
public:
    explicit CCapacityMeter(QWidget* parent = nullptr);

    // Stores the size and the scale and redraws at once.
    void SetUsage(int sizeMB, BOOL dvdScale);
    int GetSizeMB() const { return m_nSizeMB; }
    BOOL IsDvdScale() const { return m_bDvdScale; }

    // Draws the whole meter (background, scale, limit line, bar) into client.
    void Draw(QPainter& p, const QRect& client) const;
    // The meter drawn at size, as it appears on screen.
    QImage Render(const QSize& size) const;

    // Geometry of the drawing, for a client rectangle: the scale rectangle
    // and the x of the limit line, and the x range of the green and red
    // parts of the bar (right edges exclusive; empty when right <= left).
    struct Layout {
        QRect scale;
        int limitX = 0;
        int greenLeft = 0, greenRight = 0;
        int redLeft = 0, redRight = 0;
    };
    static Layout Measure(const QRect& client, int sizeMB, bool dvdScale);

    // The scale's labels for a client rectangle: each text with the
    // rectangle it is drawn in, all whole inside the client, none touching
    // the next (a label that would is left out), in a font as tall as the
    // room under the scale allows.
    struct Label {
        QString text;
        QRect rect;
    };
    static QList<Label> LabelLayout(const QRect& client, bool dvdScale);
    static QFont LabelFont(const QRect& client);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nSizeMB = 0;
    BOOL m_bDvdScale = 1;
};
