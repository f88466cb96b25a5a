#include "album/dragdrop/DragImage.h"
#include "album/dragdrop/RowDragGesture.h"

#include <QBitmap>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

class DragImageWindow : public QWidget {
public:
    DragImageWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                               | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setPicture(const QPixmap& picture)
    {
        m_picture = picture;
        resize(picture.size());
        if (picture.hasAlphaChannel())
            setMask(picture.mask());
        else
            clearMask();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

struct State {
    QPointer<DragImageWindow> window;
    QPoint hotSpot;
    bool active = false;
    bool entered = false;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

namespace dragimage {

void Begin(const QPixmap& picture, const QPoint& hotSpot)
{
    State& s = state();
    if (!s.window)
        s.window = new DragImageWindow;
    s.window->hide();
    s.window->setPicture(picture);
    s.hotSpot = hotSpot;
    s.active = true;
    s.entered = false;
}

void Enter(QWidget* window, const QPoint& pos)
{
    State& s = state();
    if (!s.active)
        return;
    s.entered = true;
    Move(window ? window->mapToGlobal(pos) : pos);
    s.window->show();
}

void Move(const QPoint& globalPos)
{
    State& s = state();
    if (s.active && s.window)
        s.window->move(globalPos - s.hotSpot);
}

void Show(bool show)
{
    State& s = state();
    if (!s.active || !s.entered || !s.window)
        return;
    s.window->setVisible(show);
}

void Leave()
{
    State& s = state();
    s.entered = false;
    if (s.window)
        s.window->hide();
}

void End()
{
    State& s = state();
    Leave();
    s.active = false;
    if (s.window)
        s.window->setPicture(QPixmap());
}

bool IsActive()
{
    return state().active;
}

bool IsShown()
{
    const State& s = state();
    return s.active && s.window && s.window->isVisible();
}

QWidget* Window()
{
    return state().window;
}

bool MoveOver(const QPoint& globalPos, const std::function<bool(const QPoint&)>& isTarget)
{
    Move(globalPos);
    Show(false);
    const bool over = isTarget(globalPos);
    Show(true);
    return over;
}

} // namespace dragimage

void DragEnterAt(QWidget* window, int x, int y)
{
    dragimage::Enter(window, QPoint(x, y));
}
