#pragma once
// "Edit Background Music of Photo Album" (dialog 309): plays one music clip of
// a photo album and sets the part of its file the slideshow uses. The slide
// bar (0 to 100 per cent of the file) and the segment clock follow playback;
// the trim bar's buttons set the start and the end at the bar's position,
// play, pause, stop, and jump (Home: to the trim start, again: to the file's
// beginning; End: to the trim end, again: to the file's end). Playback always
// ends at the trim end and returns to the trim start. The clip changes only
// on OK.

#include "datamodel/DataModelTypes.h"
#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QDialog>

#include <memory>

class CBitmapStatic;
class CDigitSpinCtrl;
class CSlideBar;
class IClipAudioPlayer;
class QLabel;
class QTimer;

// The trim bar's notify message; wParam is the button index.
constexpr UINT WM_TRIM_BAR = 0x2021;

class CMusicTrimDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    static constexpr int IDD = 309;
    enum Button { SetStartButton, SetEndButton, PlayButton, PauseButton, StopButton, HomeButton, EndButton };
    enum PlayState { Stopped = 0, Paused = 1, Running = 2 };

    CMusicTrimDlg(_AUDIO_SOURCE* source, BOOL playAtOnce, QWidget* parent = nullptr);
    ~CMusicTrimDlg() override;

    int DoModal();
    // Builds the player and shows the clip; FALSE when the file cannot be
    // played (the dialog still opens, without playback).
    BOOL OnInitDialog();

    void SetStart();
    void SetEnd();
    void Play();
    void Pause();
    void Stop();
    void Home();
    void End();
    void OnTick();
    void SeekToBar();
    void ShowTime(qint64 ms);

    // For the tests.
    int TrimStart() const { return m_trimStart; }
    int TrimEnd() const { return m_trimEnd; }
    int State() const { return m_state; }
    CSlideBar* SlideBar() const { return m_slideBar; }
    QString ClockText() const;
    QWidget* BarHost() const { return m_barHost; }
    bool IsPlayable() const { return m_player != nullptr; }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload) override;

public slots:
    void accept() override;
    void reject() override;

private:
    void SetBar(int percent);
    // The bar shows the trimmed part of the file.
    void ShowRange();
    int PercentOf(qint64 ms) const;
    void EnableBarButton(int index, bool on);
    void ReleasePlayer();

    _AUDIO_SOURCE* m_source;
    BOOL m_playAtOnce;
    bool m_initDone = false;
    int m_trimStart = 0;
    int m_trimEnd = 0;
    int m_fileLength = 0;
    int m_state = Stopped;
    std::unique_ptr<IClipAudioPlayer> m_player;
    CBitmapStatic* m_hint = nullptr;
    QLabel* m_path = nullptr;
    CSlideBar* m_slideBar = nullptr;
    CDigitSpinCtrl* m_clock = nullptr;
    QWidget* m_barHost = nullptr;
    QTimer* m_timer = nullptr;
};
