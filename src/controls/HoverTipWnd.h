#pragma once
// A balloon tip: a popup with rounded corners and a pointer at its lower
// right whose tip sits on the mouse (near the screen's edges the box slides
// along or opens below, see BalloonPlacement.h). The owner registers widgets with a text
// (several lines allowed) and an optional icon; when the mouse rests over one
// of them for the show delay the balloon shows, and it goes as soon as the
// mouse moves on or a button is pressed. The tip watches the application's
// mouse events itself (the owner's relaying, done once by an event filter).

#include "controls/BalloonPlacement.h"

#include <QHash>
#include <QIcon>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class CHoverTipWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultShowDelay = 500;
    // Geometry of the balloon around the text.
    static constexpr int kMarginX = 12, kMarginY = 10, kPointer = 25;

    explicit CHoverTipWnd(QWidget* owner);
    ~CHoverTipWnd() override;

    // Milliseconds from the last mouse move to showing.
    void SetShowDelay(int ms);
    int ShowDelay() const { return m_showDelay.interval(); }
    // Registers widget (replacing an earlier text); an empty text removes it.
    void AddTool(QWidget* widget, const QString& text, const QIcon& icon = {});
    QString ToolText(QWidget* widget) const;

    // Shows text with the pointer's tip at (screen point) at after the delay.
    void ShowTip(const QString& text, const QPoint& at);
    void HideTip();
    QString Text() const { return m_text; }
    QPoint Anchor() const { return m_anchor; }
    bool IsShowPending() const { return m_showDelay.isActive(); }

    // The balloon's outline for a text box of size with the pointer as
    // placed (by default below the box at its right).
    static QPainterPath BalloonPath(const QSize& box, const BalloonPlacement& place);
    static QPainterPath BalloonPath(const QSize& box);
    // Where the balloon shown last was placed.
    const BalloonPlacement& Placement() const { return m_place; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Tool {
        QString text;
        QIcon icon;
    };
    void mouseMovedTo(const QPoint& global);
    void showBalloon();
    QSize boxSize() const;
    QWidget* registeredAt(const QPoint& global) const;

    QHash<QWidget*, Tool> m_tools;
    QString m_text;
    QIcon m_icon;
    QPoint m_anchor{-1, -1};
    BalloonPlacement m_place;
    QTimer m_showDelay;
    QTimer m_check;
};
