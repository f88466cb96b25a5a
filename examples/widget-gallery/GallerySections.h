#pragma once
// Small widgets of the gallery that show what the current look draws: the
// built-in menu glyphs and the pane captions.

#include <QImage>
#include <QWidget>

// The menu glyphs 0 to 31 at twice their size, each with its index.
class GlyphTable : public QWidget {
public:
    explicit GlyphTable(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Active and inactive pane captions, a caption text and a tear-off caption,
// drawn by the current look.
class CaptionSample : public QWidget {
public:
    explicit CaptionSample(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// 16 x 16 button images on the light grey key: a page, a gear, a star, a
// circle, a square and a triangle in their own colours.
enum class SampleImage { Page, Gear, Star, Circle, Square, Triangle };
QImage MakeSampleImage(SampleImage kind, bool hot = false);
// The sample image with its key colour transparent, for places that draw
// pictures as they are (icons, the tasks pane's task images).
QImage MakeSampleIcon(SampleImage kind);
// A 24 x 24 tile for the dialog's background.
QImage MakeBackgroundTile();
