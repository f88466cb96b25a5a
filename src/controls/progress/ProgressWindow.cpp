#include "controls/progress/ProgressWindow.h"

#include "platform/ui/ControlIds.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cstdarg>

namespace {

QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> w;
    return w;
}

// The system's edge sizes the layout adds around the button and the bar.
constexpr int kEdge = 2;

} // namespace

void CProgressWindow::SetMainWindow(QWidget* window)
{
    mainWindow() = window;
}

CProgressWindow::CProgressWindow(QWidget* parent, const QString& caption, BOOL barShown, BOOL smooth)
    : m_mainWindowForm(true)
    , m_caption(caption)
    , m_barShown(barShown)
{
    Create(parent, caption, smooth);
}

CProgressWindow::CProgressWindow(BOOL barShown)
    : m_mainWindowForm(false)
    , m_barShown(barShown)
{
}

CProgressWindow::~CProgressWindow()
{
    Destroy();
}

BOOL CProgressWindow::Create(QWidget* parent, const QString& caption, BOOL smooth)
{
    if (m_wnd)
        return TRUE;
    QWidget* owner = parent ? parent : mainWindow().data();
    m_caption = caption;
    // A window of its own, not a child of the owner: disabling the owner
    // while the work runs must not disable the progress window with it.
    auto* w = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(caption);
    w->setCursor(Qt::BusyCursor);
    w->setFont(QApplication::font("QMessageBox"));
    w->setGeometry(0, 0, 390, 130);
    m_wnd = w;

    m_text = new QLabel(w);
    qfu::setControlId(m_text, IDC_TEXT);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(false);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_bar = new QProgressBar(w);
    qfu::setControlId(m_bar, IDC_PROGRESS);
    m_bar->setTextVisible(false);
    // A range set before the window was made (the explore bar's form) holds.
    m_bar->setRange(m_lower, std::max(m_lower, m_upper));
    m_bar->setValue(m_lower);
    // Qt draws every progress bar smooth; the flag only matters to styles
    // that draw blocks.
    m_bar->setProperty("smooth", bool(smooth));
    m_cancel = new QPushButton(m_buttonText, w);
    qfu::setControlId(m_cancel, IDC_CANCEL);
    connect(m_cancel, &QPushButton::clicked, this, &CProgressWindow::Cancel);

    Layout(m_barShown ? 390 : 480);
    if (owner) {
        w->winId(); // makes the native window, so it can be given its owner
        if (owner->window()->windowHandle())
            w->windowHandle()->setTransientParent(owner->window()->windowHandle());
        const QRect o = owner->window()->frameGeometry();
        w->move(o.center() - QPoint(w->width() / 2, w->height() / 2));
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        w->move(s->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
    }
    ShowWindow();
    return TRUE;
}

void CProgressWindow::Layout(int width)
{
    const QFontMetrics fm(m_wnd->font());
    const int textHeight = fm.lineSpacing() * m_textLines;
    const QRect text(10, 10, width, textHeight);
    const int buttonWidth = fm.horizontalAdvance(m_buttonText + QStringLiteral("  ")) + 4 * kEdge;
    const int buttonHeight = fm.height() + 3 * kEdge;
    const QRect button(text.right() + 1 - buttonWidth, text.bottom() + 1 + 10, buttonWidth, buttonHeight);
    QRect bar;
    if (m_barShown) {
        const int right = m_mainWindowForm ? button.right() + 1 : button.left() - 10;
        bar = QRect(QPoint(text.left(), button.top() + kEdge), QPoint(right - 1, button.bottom() - kEdge));
    }
    m_wnd->resize(width + 20, textHeight + buttonHeight + 30);
    m_bar->setGeometry(bar.isValid() ? bar : QRect(0, 0, 0, 0));
    m_cancel->setGeometry(m_mainWindowForm ? QRect(0, 0, 0, 0) : button);
    m_text->setGeometry(text);
}

void CProgressWindow::ShowWindow()
{
    if (!m_wnd)
        return;
    m_wnd->show();
    m_wnd->repaint();
}

BOOL CProgressWindow::GoModal(const QString& caption, BOOL smooth)
{
    if (!m_wnd && !Create(nullptr, caption, smooth))
        return FALSE;
    // The owner's top window stands for its whole chain.
    QWidget* top = mainWindow();
    if (QWindow* parent = m_wnd->windowHandle() ? m_wnd->windowHandle()->transientParent() : nullptr) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == parent)
                top = w;
    }
    if (top && top->isEnabled()) {
        top->setEnabled(false);
        m_disabled = top;
    }
    m_wnd->setEnabled(true);
    m_modal = TRUE;
    if (!m_wnd->hasFocus())
        m_wnd->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CProgressWindow::SetRange(int lower, int upper, int step)
{
    // Kept without a window too: the caption's percentage counts on it.
    m_lower = lower;
    m_upper = upper;
    m_step = step;
    if (m_wnd)
        m_bar->setRange(lower, upper);
}

void CProgressWindow::SetCancelText(const QString& text)
{
    m_buttonText = QLatin1Char(' ') + text + QLatin1Char(' ');
    if (!m_wnd)
        return;
    m_cancel->setText(m_buttonText);
    Layout(m_barShown ? 390 : 480);
}

int CProgressWindow::SetPos(int position)
{
    if (!m_wnd)
        return m_position;
    if (!m_wnd->isVisible())
        ShowWindow();
    m_position = position;
    int percent = 0;
    if (m_lower < m_upper)
        percent = int(double(position - m_lower) * 100.0 / double(m_upper - m_lower) + 0.5);
    if (percent != m_shownPercent) {
        m_shownPercent = percent;
        m_wnd->setWindowTitle(QString::asprintf("%s [%d%%]", qUtf8Printable(m_caption), percent));
    }
    const int previous = m_bar->value();
    m_bar->setValue(position);
    return previous;
}

void CProgressWindow::SetText(const char* format, ...)
{
    if (!m_wnd)
        return;
    va_list ap;
    va_start(ap, format);
    const QString text = QString::vasprintf(format, ap);
    va_end(ap);
    SetText(text);
}

void CProgressWindow::SetText(const QString& text)
{
    if (!m_wnd)
        return;
    m_fullText = text.left(511);
    // The text does not wrap: a line wider than the window (a long path) is
    // shortened in its middle, so that its start and its end both show.
    const QFontMetrics fm(m_text->font());
    QStringList lines = m_fullText.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = fm.elidedText(line, Qt::ElideMiddle, m_text->width());
    m_text->setText(lines.join(QLatin1Char('\n')));
}

QString CProgressWindow::GetCaption() const
{
    return m_wnd ? m_wnd->windowTitle() : QString();
}

QString CProgressWindow::GetText() const
{
    return m_text && m_wnd ? m_fullText : QString();
}

QString CProgressWindow::GetShownText() const
{
    return m_text && m_wnd ? m_text->text() : QString();
}

bool CProgressWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Look at what is dispatched while pumping; every event still goes on
    // to its receiver, so a cancel does not swallow the event that caused it.
    if (m_pumping && !m_cancelled) {
        if (m_escCancels && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Cancel();
        } else if (m_modal && event->type() == QEvent::MouseButtonRelease && m_cancel && watched->isWidgetType()) {
            const QPoint g = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            const QRect r(m_cancel->mapToGlobal(QPoint(0, 0)), m_cancel->size());
            if (r.contains(g))
                Cancel();
        }
    }
    return QObject::eventFilter(watched, event);
}

void CProgressWindow::PeekAndPump(BOOL escCancels)
{
    if (m_pumping || m_cancelled)
        return;
    m_pumping = true;
    m_escCancels = escCancels;
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(this);
    m_pumping = false;
}

void CProgressWindow::Cancel()
{
    m_cancelled = TRUE;
    if (m_wnd && m_wnd->isVisible())
        m_wnd->hide();
    if (m_modal && m_wnd)
        QMetaObject::invokeMethod(m_wnd, "close", Qt::QueuedConnection);
    if (QWidget* main = mainWindow()) {
        main->raise();
        main->activateWindow();
    }
}

BOOL CProgressWindow::Destroy()
{
    if (m_modal) {
        m_modal = FALSE;
        if (m_disabled)
            m_disabled->setEnabled(true);
        m_disabled = nullptr;
    }
    if (m_wnd) {
        QWidget* w = m_wnd;
        m_wnd = nullptr;
        m_text = nullptr;
        m_bar = nullptr;
        m_cancel = nullptr;
        w->hide();
        delete w;
    }
    return TRUE;
}
