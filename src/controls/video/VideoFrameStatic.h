#pragma once
// CVideoFrameStatic: the frame display that the slideshow preview, the disc
// menu preview and the video pages share. Any thread hands it the newest
// frame (SetFrame); the widget keeps only that one and repaints at the
// display's pace, drawing it scaled into its client area (a frame of another
// shape is fitted, the rest black). Without a frame it shows black and, unless
// told not to, a hint text in the middle.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <mutex>

class CVideoFrameStatic : public QWidget {
    Q_OBJECT
public:
    explicit CVideoFrameStatic(QWidget* parent = nullptr);

    // Thread-safe: stores a copy of frame and asks for a repaint.
    void SetFrame(const QImage& frame);
    // Forgets the frame (the idle picture shows again).
    void ClearFrame();
    QImage GetFrame() const;
    bool HasFrame() const;
    // Frames handed over since construction; frames painted.
    long long FramesReceived() const { return m_received.load(); }
    long long FramesPainted() const { return m_painted.load(); }

    void SetHint(const QString& hint);
    QString Hint() const { return m_hint; }
    void SetNoHint(BOOL noHint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable std::mutex m_mutex;
    QImage m_frame;
    bool m_pending = false;
    QString m_hint;
    bool m_noHint = false;
    std::atomic<long long> m_received{0};
    std::atomic<long long> m_painted{0};
};
