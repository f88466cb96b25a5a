#pragma once
// The gallery frame's caption bar (image, message and a "Details" button
// that runs its command) under the toolbars and its status bar with the
// message pane, a progress pane and a pane with an icon animation; the box
// holds the "Run" button that fills the progress pane.

#include <QGroupBox>

#include <functional>

class CUIFCaptionBar;
class CUIFFrameWnd;
class CUIFStatusBar;
class QTimer;

class GalleryBars : public QGroupBox {
public:
    // Gives the frame its bars; report: the gallery's status line.
    GalleryBars(CUIFFrameWnd& frame, std::function<void(const QString&)> report, QWidget* parent = nullptr);

    CUIFCaptionBar* CaptionBar() const { return m_caption; }
    CUIFStatusBar* StatusBar() const { return m_status; }

private:
    void Step();

    std::function<void(const QString&)> m_report;
    CUIFCaptionBar* m_caption = nullptr;
    CUIFStatusBar* m_status = nullptr;
    QTimer* m_progress = nullptr;
    int m_done = 0;
};

// View's entries that show and hide the frame's status and caption bars.
QString GalleryStatusBarEntry();
QString GalleryCaptionBarEntry();
