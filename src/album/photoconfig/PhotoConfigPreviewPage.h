#pragma once
// The place the photo configuration dialog plays its preview in, in the
// canvas's stead: the album preview sits in a box of the project's picture
// shape (4:3, or 16:9), as large as fits and centred, so the slideshow keeps
// the shape the canvas shows; the rest of the place stays plain.

#include <QWidget>

class AlbumPreviewDlg;

class CPhotoConfigPreviewPage : public QWidget {
public:
    CPhotoConfigPreviewPage(AlbumPreviewDlg* preview, QWidget* parent = nullptr);

    // The project's shape; the preview is placed again at once.
    void SetWide(bool wide);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    AlbumPreviewDlg* m_preview;
    bool m_wide = false;
};
