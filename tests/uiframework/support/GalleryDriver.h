#pragma once
// Drives the gallery's --customize-test mode, which runs the gallery as a
// person does and answers questions on its standard input: where a named
// control is ("WHERE"), what the line at the bottom says ("STATUS"), what is
// kept ("STATE"). A test clicks, drags and types at those places with
// xdotool on the process's desktop (XvfbSession.h).

#include "XvfbSession.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

namespace uiftest {

// The lines of a state that start with the prefix.
inline QStringList Starting(const QStringList& lines, const QString& prefix)
{
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            found << line;
    return found;
}

// Asks the gallery where its controls are and what it keeps.
struct GalleryDriver {
    GallerySession& s;

    // Where a named control is; waits while it is not showing (a popup still
    // opening, a page not yet laid out).
    std::optional<QPoint> Where(const QString& name)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs) {
            s.gallery.process.write(("WHERE " + name + "\n").toUtf8());
            const QStringList at = s.Line(QStringLiteral("AT ") + name + u' ').split(u' ');
            if (at.size() == 4)
                return QPoint(at[2].toInt(), at[3].toInt());
            if (at.size() != 3)
                return std::nullopt; // the gallery ended
        }
        return std::nullopt;
    }
    // Where a named control is now; nothing when it is not showing.
    std::optional<QPoint> WhereNow(const QString& name)
    {
        s.gallery.process.write(("WHERE " + name + "\n").toUtf8());
        const QStringList at = s.Line(QStringLiteral("AT ") + name + u' ').split(u' ');
        return at.size() == 4 ? std::optional(QPoint(at[2].toInt(), at[3].toInt())) : std::nullopt;
    }
    // Moves to the point and clicks there (twice 80 ms apart: a double click).
    bool ClickAt(QPoint at, int clicks = 1)
    {
        QStringList chain{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                          QString::number(at.y()), QStringLiteral("click")};
        if (clicks > 1)
            chain << QStringLiteral("--repeat") << QString::number(clicks) << QStringLiteral("--delay")
                  << QStringLiteral("80");
        return s.Do(chain << QStringLiteral("1"));
    }
    bool Click(const QString& name)
    {
        const std::optional<QPoint> at = Where(name);
        return at && ClickAt(*at);
    }
    // Clicks (or double-clicks) a control a person then types into, and
    // waits until keys reach it. Keys can overtake the click (seen at load:
    // the keys came before the double click sent ahead of them), and the
    // window manager gives a freshly opened window (the sheet) the focus in
    // its own time; keys sent before reach no control or the wrong one.
    // A double click is sent again when no field took the focus: xdotool
    // stamps each click when the X server takes it, so a stall of xdotool
    // between the two (seen at the start of a loaded suite) makes two single
    // clicks of them, which a person's mouse never does.
    bool ClickToType(const QString& name, int clicks = 1)
    {
        const std::optional<QPoint> at = Where(name);
        if (!at)
            return false;
        const int tries = clicks > 1 ? 4 : 1;
        for (int i = 0; i < tries; ++i) {
            if (!ClickAt(*at, clicks))
                return false;
            if (Until("FOCUS", QStringLiteral("FOCUS "),
                      [&](const QString& answer) {
                          const QStringList r = answer.split(u' ');
                          return r.size() == 5
                                 && QRect(r[1].toInt(), r[2].toInt(), r[3].toInt(), r[4].toInt()).contains(*at);
                      },
                      kWaitMs / tries))
                return true;
        }
        return false;
    }
    bool Keys(const QStringList& keys)
    {
        return s.Do(QStringList{QStringLiteral("key")} + keys);
    }
    bool MoveTo(QPoint at)
    {
        return s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y())});
    }
    // Asks until the answer to the question is the wanted one, for at most
    // the time given.
    bool Until(const QByteArray& question, const QString& prefix, const std::function<bool(const QString&)>& wanted,
               int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            s.gallery.process.write(question + '\n');
            const QString answer = s.Line(prefix);
            if (answer.isEmpty())
                return false;
            if (wanted(answer))
                return true;
        }
        return false;
    }
    // Presses at the point and moves a little at a time until a drag runs;
    // at ends where the pointer is.
    bool StartDrag(QPoint from, QPoint& at)
    {
        if (!MoveTo(from) || !s.Do({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        at = from;
        for (int step = 0; step < 10; ++step) {
            at += QPoint(4, 1);
            if (!MoveTo(at))
                return false;
            s.gallery.process.write("DRAGGING\n");
            if (s.Line(QStringLiteral("DRAGGING ")) == QLatin1String("DRAGGING 1"))
                return true;
        }
        return false;
    }
    // On to the point in steps, as a hand moves.
    bool MoveInSteps(QPoint from, QPoint to)
    {
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i)
            if (!MoveTo(from + (to - from) * i / kSteps))
                return false;
        return true;
    }
    bool Type(const QString& text) { return s.Do({QStringLiteral("type"), QStringLiteral("--"), text}); }
    // Asks for the state until wanted holds of it, the wait ends or the
    // gallery stops answering (an empty state); the last state it gave.
    QStringList StateWhen(const std::function<bool(const QStringList&)>& wanted)
    {
        QElapsedTimer timer;
        timer.start();
        QStringList state = State();
        while (!wanted(state) && !state.isEmpty() && timer.elapsed() < kWaitMs)
            state = State();
        return state;
    }
    // Clicks the sheet's Close and asks until the gallery has closed it (its
    // Mouse page's names leave the state): the click reaches the gallery
    // through the X server, the question through its input. The state then,
    // with every click before the Close taken; empty when it stayed open.
    QStringList CloseSheet()
    {
        if (!Click(QStringLiteral("sheet.close")))
            return {};
        const auto closed = [](const QStringList& state) {
            return Starting(state, QStringLiteral("STATE MOUSECOMMANDS ")).isEmpty();
        };
        const QStringList state = StateWhen(closed);
        return closed(state) ? state : QStringList();
    }
    // Asks for the state until one of its lines is the wanted one.
    bool StateUntil(const QString& prefix, const std::function<bool(const QString&)>& wanted)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs) {
            const QStringList lines = State();
            if (lines.isEmpty())
                return false;
            for (const QString& line : lines)
                if (line.startsWith(prefix) && wanted(line))
                    return true;
        }
        return false;
    }
    bool DoubleClick(const QString& name)
    {
        const std::optional<QPoint> at = Where(name);
        return at && ClickAt(*at, 2);
    }
    // Presses at from, moves there in steps with the button held, releases.
    bool Drag(QPoint from, QPoint to)
    {
        return MoveTo(from) && s.Do({QStringLiteral("mousedown"), QStringLiteral("1")})
               && MoveInSteps(from, from + QPoint(6, 3)) && MoveInSteps(from + QPoint(6, 3), to)
               && s.Do({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    // The line at the bottom of the gallery.
    QString Status()
    {
        s.gallery.process.write("STATUS\n");
        return s.Line(QStringLiteral("STATUS")).mid(7);
    }
    // Asks until the line at the bottom holds the text, for at most the time given.
    bool StatusHolds(const QString& text, int ms = kWaitMs)
    {
        return Until("STATUS", QStringLiteral("STATUS"), [&](const QString& a) { return a.contains(text); }, ms);
    }
    // The first state line with the prefix ("TABS "), without "STATE ".
    QString StateLine(const QString& prefix)
    {
        for (const QString& line : State())
            if (line.startsWith(QStringLiteral("STATE ") + prefix))
                return line.mid(6);
        return {};
    }
    QStringList State()
    {
        s.gallery.process.write("STATE\n");
        QStringList lines;
        for (QString line = s.Line(QStringLiteral("STATE ")); !line.isEmpty() && line != QLatin1String("STATE end");
             line = s.Line(QStringLiteral("STATE ")))
            lines << line;
        return lines;
    }
};

// The name the restart tests use.
using Driver = GalleryDriver;

} // namespace uiftest
