#pragma once
// The gallery's button image editor: "Edit button image..." opens the editor
// on the gallery's own sample button image and keeps the edits for the next
// opening; the status line says whether the image changed. In customise mode
// a toolbar button's "Button appearance..." offers the gallery's user images,
// whose New... and Edit... run the same editor.

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

// The toolbars' user-defined images for the button appearance dialog: a
// file in the gallery's own data folder, made with two sample images the
// first time and saved when the gallery quits.
void SetUpGalleryUserImages();
// Runs the editor modally over parent.
void OpenGalleryImageEditor(QWidget* parent, const std::function<void(const QString&)>& report);
// The editor with a few strokes drawn, for the screenshots.
QImage GalleryImageEditorScreenshot(QWidget* parent);
// The button appearance dialog for a button with a user image, for the
// screenshots.
QImage GalleryButtonLookScreenshot(QWidget* parent);
