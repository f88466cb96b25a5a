#include "GalleryImageEditor.h"

#include "GallerySections.h"
#include "GalleryStrings.h"
#include "uiframework/customize/ButtonImageEditor.h"
#include "uiframework/customize/ButtonImageTools.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/customize/ButtonLookDlg.h"
#include "uiframework/foundation/ImageStrip.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStandardPaths>

namespace {
QImage& SampleButtonImage()
{
    static QImage image = MakeSampleImage(SampleImage::Star).copy(0, 0, 16, 15).convertToFormat(QImage::Format_ARGB32);
    return image;
}
} // namespace

void SetUpGalleryUserImages()
{
    static CUIFImageStrip strip;
    if (CUIFButtonLookDlg::UserImages())
        return;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(QStringLiteral("user-images.bmp"));
    if (!QFile::exists(file)) {
        QImage cells(32, 15, QImage::Format_RGB32);
        QPainter p(&cells);
        p.drawImage(0, 0, MakeSampleImage(SampleImage::Circle), 0, 0, 16, 15);
        p.drawImage(16, 0, MakeSampleImage(SampleImage::Square), 0, 0, 16, 15);
        p.end();
        cells.save(file, "BMP");
    }
    strip.SetImageSize(QSize(16, 15));
    if (!strip.LoadFromFile(file))
        return;
    CUIFButtonLookDlg::UserImages() = &strip;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { strip.Save(); });
}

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

QImage GalleryButtonLookScreenshot(QWidget* parent)
{
    // The gallery's Open command, so the dialog shows its description.
    constexpr UINT kOpen = 40002;
    CUIFToolbarButton button(kOpen, 1, GalleryString(GalleryText::CmdOpen), TRUE);
    button.showText = TRUE;
    CUIFButtonLookDlg dialog(&button, CUIFButtonLookDlg::UserImages(), parent);
    dialog.show();
    QApplication::processEvents();
    const QImage shot = dialog.grab().toImage();
    dialog.hide();
    return shot;
}
