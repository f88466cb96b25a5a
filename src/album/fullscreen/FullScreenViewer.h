#pragma once
// The full-screen viewer: the pictures of a photo album one at a time over
// the whole screen, from a given picture, stepping every 3 seconds while the
// album's music plays, closing itself 3 seconds after the last picture. Keys:
// Enter, Esc and Space close; Left/Up and Right/Down step; Home and End jump.
// A context menu plays, pauses, stops and steps. When it closes it stops the
// music, selects the picture it showed last in the photo list and deletes
// itself. CFullScreenTipDlg (dialog 291) is the note shown before it.

#include "platform/messages/Messages.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class AlbumPhotoDlg;
class CAlbumMusicPlayer;
class CDVDAlbumImage;
class QCheckBox;

class CFullScreenTipDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 291;
    static constexpr int kHideId = 1344;
    explicit CFullScreenTipDlg(QWidget* parent = nullptr);
    // OK: the "do not show again" choice is saved.
    void accept() override;
    QCheckBox* HideBox() const { return m_hide; }

private:
    QCheckBox* m_hide = nullptr;
};

class CFullScreenViewer : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    static constexpr UINT WM_VIEWER_COMMAND = 0xa76;
    enum Command { Play = 0, Pause, Close, First, Previous, Next, Last };
    static constexpr int kStepMs = 3000;

    // slot: the creator's pointer to the viewer, cleared when it goes.
    explicit CFullScreenViewer(QPointer<CFullScreenViewer>* slot, QWidget* parent = nullptr);
    ~CFullScreenViewer() override;

    void SetAlbum(CDVDAlbumImage* album) { m_album = album; }
    CDVDAlbumImage* GetAlbum() const { return m_album; }
    void SetCurrentPhoto(int index);
    int GetCurrentPhoto() const { return m_index; }
    // The music to stop when the viewer closes (not owned).
    void SetMusic(CAlbumMusicPlayer* music) { m_music = music; }
    // The photo list page that selects the picture shown last when the
    // viewer closes (none: nothing is selected).
    void SetPhotoPage(AlbumPhotoDlg* page);
    // Runs a command (WM_VIEWER_COMMAND's wParam).
    void RunCommand(int command);
    bool IsPaused() const { return m_paused; }
    // One tick of the stepping timer (the timer calls it; tests inject ticks).
    void OnTick();
    // Stops the real timer (tests drive the ticks themselves).
    void SetTimerEnabled(bool on);
    // The picture on screen (for tests and screenshots).
    const QImage& ShownPicture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadPicture();
    void Finish();

    QPointer<CFullScreenViewer>* m_slot;
    QPointer<AlbumPhotoDlg> m_photoPage;
    CDVDAlbumImage* m_album = nullptr;
    CAlbumMusicPlayer* m_music = nullptr;
    QTimer m_timer;
    QImage m_picture;
    int m_loaded = -1;
    int m_index = 0;
    bool m_paused = false;
    bool m_skipTick = false;
    bool m_finished = false;
};
