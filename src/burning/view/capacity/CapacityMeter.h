#pragma once
// The capacity meter of the main window's status bar (pane and control
// 31001): a ruler that sets the project's estimated size against the chosen
// output, a DVD scale of 0 to 4800 MB with a red limit line at 4700 MB, a CD
// scale of 0 to 800 MB with the limit at 740 MB, a Blu-ray scale of 0 to
// 25.6 GB with the limit at 25 GB (a single-layer disc), or, for video files
// and web albums, which have no disc, a scale without a limit that reaches
// just past the size. Green up to the limit, red past it. The size stands as
// a bold figure in the empty part of the scale, or in the label row when the
// scale is too thin (see FigureRect), and always in the tool tip.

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

    enum class Scale { Dvd, Cd, BluRay, Files };
    // The scale of an output type (0 DVD, 1 VCD, 2 SVCD, 3 Blu-ray, 4 web
    // album, 5 video files).
    static Scale ScaleOfOutput(int outputType);

    // Stores the size and the scale, sets the tool tip and redraws at once.
    void SetUsage(int sizeMB, Scale scale);
    void SetUsage(int sizeMB, BOOL dvdScale) { SetUsage(sizeMB, dvdScale ? Scale::Dvd : Scale::Cd); }
    int GetSizeMB() const { return m_nSizeMB; }
    Scale GetScale() const { return m_scale; }
    BOOL IsDvdScale() const { return m_scale == Scale::Dvd ? TRUE : FALSE; }

    // The megabytes at the scale's right end (a files scale grows with the
    // size: 8 steps of 1, 2 or 5 times a power of ten) and at its limit line
    // (0: none).
    static int FullScaleMB(Scale scale, int sizeMB);
    static int LimitMB(Scale scale);
    // A size as the meter writes it: "850 MB", "4.7 GB".
    static QString SizeText(int sizeMB);
    // The tool tip: the size against the disc's limit, or alone without one.
    static QString ToolTipText(int sizeMB, Scale scale);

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
    static Layout Measure(const QRect& client, int sizeMB, Scale scale);
    static Layout Measure(const QRect& client, int sizeMB, bool dvdScale)
    {
        return Measure(client, sizeMB, dvdScale ? Scale::Dvd : Scale::Cd);
    }
    // Where the figure stands: the empty part of the scale right of the bar
    // (before or after the limit line) when the text fits there, else the
    // label row left of the full-scale label (the labels it covers are left
    // out); empty when neither has room.
    static QRect FigureRect(const QRect& client, int sizeMB, Scale scale);
    static QFont FigureFont(const QRect& client);

    // The scale's labels for a client rectangle: each text with the
    // rectangle it is drawn in, all whole inside the client, none touching
    // the next (a label that would is left out), in a font as tall as the
    // room under the scale allows.
    struct Label {
        QString text;
        QRect rect;
    };
    static QList<Label> LabelLayout(const QRect& client, Scale scale, int sizeMB = 0);
    static QList<Label> LabelLayout(const QRect& client, bool dvdScale)
    {
        return LabelLayout(client, dvdScale ? Scale::Dvd : Scale::Cd);
    }
    static QFont LabelFont(const QRect& client);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nSizeMB = 0;
    Scale m_scale = Scale::Dvd;
};
