#pragma once
// The explore bar (dialog 151): the folder tree and file list above the album
// editor, from which files go into albums.
//
// The bar as the organise view needs it now: the page itself, its dialog id
// and its place in the window registry. Its folder tree, file list and
// commands come with the work on the explore bar itself.

#include "album/AlbumPage.h"

class ExploreBarDlg : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 151;

    explicit ExploreBarDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;

    // The folder the file list shows (empty until one is listed).
    QString GetCurrentFolder() const { return m_currentFolder; }

private:
    QString m_currentFolder;
};
