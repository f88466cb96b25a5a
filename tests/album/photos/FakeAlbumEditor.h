#pragma once
// A small album editor for the tests of the photo list page, the media
// import and the photo commands: an album list (a QListWidget whose entry i
// is the project's album i) and the photo list page, which puts itself into
// this site as the real editor's page does.

#include "album/explorer/FolderAddProgress.h"
#include "album/media/AlbumEditorSite.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "app/core/Globals.h"
#include "datamodel/DVDProject.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>

class FakeAlbumEditor : public QWidget, public CAlbumEditorSite {
public:
    FakeAlbumEditor()
        : CAlbumEditorSite(*GetDVDProject())
    {
        albums = new QListWidget(this);
        page = new AlbumPhotoDlg(*this, this);
        page->OnInitDialog();
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(albums);
        layout->addWidget(page, 1);
        // Inside the offscreen screen (800 x 600), where windows are found by point.
        resize(760, 560);
    }

    QWidget* EditorWindow() override { return this; }
    int GetAlbumListSel() override { return sel < Project().GetAlbumCount() ? sel : -1; }
    void SetAlbumListSel(int index) override
    {
        sel = index;
        RedrawAlbumList();
    }
    void SelectAlbum(BOOL, BOOL) override
    {
        ++selectAlbumCalls;
        Project().Put_nActiveAlbumIndex(GetAlbumListSel());
        page->SetAlbum(Project().GetAlbum(GetAlbumListSel()));
    }
    void RedrawAlbumList() override
    {
        ++redraws;
        albums->clear();
        for (CDVDAlbumBase* a : Project().GetAlbumArray())
            albums->addItem(a->Get_strAlbumName());
        albums->setCurrentRow(GetAlbumListSel());
    }
    BOOL AlbumListEntryAt(const QPoint& globalPos, int* index) override
    {
        const QPoint p = albums->viewport()->mapFromGlobal(globalPos);
        if (!albums->viewport()->rect().contains(p))
            return FALSE;
        QListWidgetItem* item = albums->itemAt(p);
        *index = item ? albums->row(item) : albums->count();
        return TRUE;
    }
    QString NewAlbumName() override { return QStringLiteral("Explorer Album"); }
    void SelectAlbumTab(int tab) override { lastTab = tab; }
    void ShowSelectedSheet(int) override {}
    void StopPreviews() override { ++previewStops; }
    QStringList SelectedExplorerAudioFiles() override { return explorerAudio; }
    QWidget* AlbumListWindow() override { return albums; }
    BOOL AddFolderAlone(const QString& folder, CDVDAlbumImage*& album, BOOL subFolders) override
    {
        return AddFolderPhotos(*this, nullptr, folder, album, subFolders, nullptr, QString());
    }

    // Shows the album at index in the page (as selecting it in the list does).
    void choose(int index)
    {
        SetAlbumListSel(index);
        SelectAlbum(TRUE, FALSE);
    }

    QListWidget* albums;
    AlbumPhotoDlg* page;
    int sel = -1;
    int lastTab = -1;
    int redraws = 0;
    int selectAlbumCalls = 0;
    int previewStops = 0;
    QStringList explorerAudio; // what the explorer has selected, as the site reports it
};

// A fresh, empty program project whose temporary folders lie in a folder of
// the test's own.
inline CDVDProject* freshProject(const QString& tempBase)
{
    CDVDProject* project = GetDVDProject();
    project->NewProject();
    project->Put_strTempFilePathBase(tempBase);
    return project;
}

// A small JPEG of w x h in colour.
inline QString makeJpeg(const QString& path, int w = 64, int h = 48, QColor colour = Qt::darkGreen)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "JPEG", 90);
    return path;
}
