#include "GalleryImageEditor.h"

#include "GallerySections.h"
#include "GalleryStrings.h"
#include "uiframework/customize/ButtonImageEditor.h"
#include "uiframework/customize/ButtonImageTools.h"

#include <QApplication>

namespace {
QImage& SampleButtonImage()
{
    static QImage image = MakeSampleImage(SampleImage::Star).copy(0, 0, 16, 15).convertToFormat(QImage::Format_ARGB32);
    return image;
}
} // namespace

void OpenGalleryImageEditor(QWidget* parent, const std::function<void(const QString&)>& report)
{
    CUIFButtonImageEditor editor(&SampleButtonImage(), parent);
    const bool edited = editor.exec() == QDialog::Accepted;
    report(GalleryString(edited ? GalleryText::ButtonImageEdited : GalleryText::ButtonImageKept));
}

QImage GalleryImageEditorScreenshot(QWidget* parent)
{
    QImage image = SampleButtonImage();
    using T = CUIFButtonImageTools;
    T::DrawRectangle(image, {0, 0}, {15, 14}, RGB(0, 0, 128));
    T::DrawLine(image, {1, 13}, {14, 13}, RGB(255, 0, 0));
    CUIFButtonImageEditor editor(&image, parent);
    editor.OnCommand(CUIFButtonImageEditor::CmdLine);
    editor.show();
    QApplication::processEvents();
    const QImage shot = editor.grab().toImage();
    editor.hide();
    return shot;
}
