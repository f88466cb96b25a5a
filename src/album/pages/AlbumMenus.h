#pragma once
// The popup menus the album's pages open, all from the organise view's menu
// (menu 194): the organise view owns them and hands them to the album editor
// it makes, whose site hands them on to the pages (CAlbumEditorSite::Menus).
// Any of them may be null (no menu loaded).

class QZMenu;

class IAlbumMenus {
public:
    virtual ~IAlbumMenus() = default;
    virtual QZMenu* GetPhotoListMenu() const = 0;
    virtual QZMenu* GetFileListMenu() const = 0;
    virtual QZMenu* GetAlbumListMenu() const = 0;
    virtual QZMenu* GetPhotoMoreMenu() const = 0;
    virtual QZMenu* GetTransitionMenu() const = 0;
    virtual QZMenu* GetTimelineMenu() const = 0;
    virtual QZMenu* GetMusicListMenu() const = 0;
    virtual QZMenu* GetOptionsMoreMenu() const = 0;
    virtual QZMenu* GetVideoClipsMenu() const = 0;
};

// No menus at all: for an editor made without the organise view.
class CNoAlbumMenus : public IAlbumMenus {
public:
    QZMenu* GetPhotoListMenu() const override { return nullptr; }
    QZMenu* GetFileListMenu() const override { return nullptr; }
    QZMenu* GetAlbumListMenu() const override { return nullptr; }
    QZMenu* GetPhotoMoreMenu() const override { return nullptr; }
    QZMenu* GetTransitionMenu() const override { return nullptr; }
    QZMenu* GetTimelineMenu() const override { return nullptr; }
    QZMenu* GetMusicListMenu() const override { return nullptr; }
    QZMenu* GetOptionsMoreMenu() const override { return nullptr; }
    QZMenu* GetVideoClipsMenu() const override { return nullptr; }
};
