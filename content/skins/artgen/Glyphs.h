#pragma once
// Line-art glyphs for the skin's buttons and pictures, drawn in a 24 x 24
// design square scaled into any square: a small vocabulary (photos, discs,
// arrows, transport controls, ...) shared by every bitmap the generator makes.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// Draws the glyph called name centred in box (the largest square inside it)
// in colour. Unknown names draw nothing and return false.
bool drawGlyph(QPainter& p, const QString& name, const QRectF& box, const QColor& colour);
