#pragma once
// The photo-album sheet: the right half of the album editor while a photo
// album is selected. It holds its four pages as child windows and shows one
// at a time: 0 photos (AlbumPhotoDlg), 1 transition and music
// (AlbumOptionsOneDlg), 2 theme (CAlbumThemeDlg), 3 preview
// (AlbumPreviewContainer), the order of the editor's photo-album tabs.

#include "album/options/AlbumOptionsOneDlg.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "album/theme/AlbumThemeDlg.h"
#include "album/sheets/AlbumSheetBase.h"

#include <QPointer>
#include <QWidget>

class CAlbumEditorSite;
class CDVDProject;

class AlbumPropSheet : public CAlbumSheetBase {
    Q_OBJECT
public:
    static constexpr int kPageCount = 4;

    // The pages edit the albums of project.
    // The sheet of site's photo albums; its pages receive the site.
    explicit AlbumPropSheet(CAlbumEditorSite& site, QWidget* parent = nullptr);
    ~AlbumPropSheet() override;

    // Makes the sheet a visible child of parent with the control id and
    // creates its pages. FALSE when there is no parent.
    BOOL Create(QWidget* parent, UINT id);

    AlbumPhotoDlg* GetPhotoPage() const { return m_photos; }
    AlbumOptionsOneDlg* GetOptionsPage() const { return m_options; }
    CAlbumThemeDlg* GetThemePage() const { return m_theme; }
    AlbumPreviewContainer* GetPreviewPage() const { return m_preview; }

private:
    CAlbumEditorSite& m_site;
    QPointer<AlbumPhotoDlg> m_photos;
    QPointer<AlbumOptionsOneDlg> m_options;
    QPointer<CAlbumThemeDlg> m_theme;
    QPointer<AlbumPreviewContainer> m_preview;
};
