#pragma once
// A surface that shows pictures in motion: the last frame handed to it,
// scaled to fill the widget (smooth) or where FrameRect puts it, black before
// the first and around a fitted frame. Frames may be
// handed in from any thread (a render thread); the widget repaints on the UI
// thread. Subclasses draw over the frame in PaintOverlay (a preview's
// selection marks) and take the mouse as any widget does.

#include <QImage>
#include <QWidget>

#include <mutex>

class CFrameDisplay : public QWidget {
    Q_OBJECT
public:
    explicit CFrameDisplay(QWidget* parent = nullptr);

    // Thread-safe: keeps frame and asks for a repaint.
    void SetFrame(const QImage& frame);
    // The frame shown last (a copy; null before the first).
    QImage CurrentFrame() const;
    void Clear();
    // Frames handed in so far.
    long long FrameCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Where a frame of that size is drawn: the whole widget (stretched); a
    // subclass may fit it inside instead, the rest stays black.
    virtual QRect FrameRect(const QSize& frameSize) const;
    // Called after the frame is drawn, the painter in widget coordinates.
    virtual void PaintOverlay(QPainter& painter);

private:
    mutable std::mutex m_mutex;
    QImage m_frame;
    long long m_count = 0;
};
