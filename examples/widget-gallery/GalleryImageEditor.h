#pragma once
// The gallery's button image editor: "Edit button image..." opens the editor
// on the gallery's own sample button image and keeps the edits for the next
// opening; the status line says whether the image changed.

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

// Runs the editor modally over parent.
void OpenGalleryImageEditor(QWidget* parent, const std::function<void(const QString&)>& report);
// The editor with a few strokes drawn, for the screenshots.
QImage GalleryImageEditorScreenshot(QWidget* parent);
