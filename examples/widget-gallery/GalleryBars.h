#pragma once
// The gallery's panes: a caption bar (image, message and a "Details" button
// that runs its command) and a status bar with the message pane, a progress
// pane that "Run" fills, and a pane with an icon animation.

#include <QGroupBox>

#include <functional>

class CUIFCaptionBar;
class CUIFStatusBar;
class QTimer;

class GalleryBars : public QGroupBox {
public:
    // report: the gallery's status line.
    explicit GalleryBars(std::function<void(const QString&)> report, QWidget* parent = nullptr);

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
