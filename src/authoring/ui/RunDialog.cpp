#include "authoring/ui/RunDialog.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "authoring/ui/RunDialogParts.h"
#include "authoring/ui/RunTextTranslation.h"
#include "platform/log/Log.h"
#include "platform/sync/PumpingWait.h"
#include "platform/ui/PromptService.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QTimerEvent>
#include <QPushButton>

CRunDialog::CRunDialog(CRun& run, IRunDialogOwner* owner, int dialogId, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_run(run)
    , m_owner(owner)
    , m_dialogId(dialogId)
{
    if (m_owner)
        m_owner->SetRunCancelled(0);
}

CRunDialog::~CRunDialog()
{
    if (m_owner) {
        m_owner->SetRunCancelled(1);
        m_owner->SetRunDialog(nullptr);
    }
}

void CRunDialog::stopRunForGood()
{
    m_run.Cancel();
    m_run.Wait();
}

BOOL CRunDialog::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    TranslateDialog(this, m_dialogId);
    if (m_owner)
        m_owner->SetRunDialog(this);
    initialise();
    if (!m_run.Start(CPostTarget(this))) {
        LogError("The run of dialog %d could not start: another run is going.", m_dialogId);
        startRefused();
    }
    return TRUE;
}

int CRunDialog::DoModal()
{
    OnInitDialog();
    return m_closing ? result() : exec();
}

int CRunDialog::Ask(const RunText& question, UINT type)
{
    return AskForRun(this, question, type, &m_run.CancelEvent(),
                     [this](const RunText& text) { return translate(text); });
}

QString CRunDialog::translate(const RunText& text) const
{
    return TranslateRunText(text);
}

void CRunDialog::runEnded(std::function<void()> show)
{
    if (m_closing)
        return;
    if (m_asking || m_showingEnd) {
        m_heldEnds.push_back(std::move(show));
        return;
    }
    showEnd(show);
}

void CRunDialog::showEnd(const std::function<void()>& show)
{
    // A press of Cancel while the end is shown (its message box open) waits
    // for it.
    m_endShown = true;
    m_showingEnd = true;
    show();
    m_showingEnd = false;
    // What ended while this end's message was open comes after it.
    if (!m_asking && !m_heldEnds.empty())
        showHeldEnds();
}

void CRunDialog::showHeldEnds()
{
    auto ends = std::move(m_heldEnds);
    m_heldEnds.clear();
    for (auto& show : ends) {
        if (m_closing)
            return;
        showEnd(show);
    }
}

void CRunDialog::takeLastMessages()
{
    qfu::PumpWaitOptions options;
    qfu::PumpingWaitAll({&m_run.EndedEvent()}, nullptr, options);
    m_run.Wait();
    QCoreApplication::sendPostedEvents(this);
}

void CRunDialog::cancelRunAndWait()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (QPushButton* button = cancelButton())
        button->setEnabled(false);
    m_run.CancelAndWait();
    QApplication::restoreOverrideCursor();
}

void CRunDialog::closeWith(int result)
{
    if (m_closing)
        return;
    m_closing = true;
    m_run.CancelAndWait(); // at once when the run has ended
    if (m_owner)
        m_owner->SetRunCancelled(1);
    stopClock();
    const bool shown = isVisible();
    QDialog::done(result);
    if (shown)
        giveFocusBack();
}

void CRunDialog::giveFocusBack()
{
    // When the end's message box and this dialog go one right after the
    // other, the window manager may hand the focus to this dialog, already
    // gone, and give up: the keys then reach no window until a click. So the
    // window that started the run asks for the focus itself, now that this
    // dialog is hidden. Not while another program holds the focus, and not
    // for a window the user minimised.
    QWidget* starter = parentWidget() ? parentWidget()->window() : nullptr;
    if (!starter || !starter->isVisible() || starter->isMinimized())
        return;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    starter->activateWindow();
}

void CRunDialog::OnCancel()
{
    if (m_closing || m_asking || m_showingEnd)
        return;
    if (m_endShown || m_run.GetOutcome() != CRun::Outcome::Running) {
        // The run's end is shown, or it has ended (or never started): no
        // question. Its end is shown first when its last message is still
        // on the way.
        if (!m_endShown) {
            takeLastMessages();
            if (m_endShown || m_closing)
                return;
        }
        closeWith(cancelledResult());
        return;
    }

    // The run goes on while the question is open; an end that comes
    // meanwhile is held until the answer.
    m_asking = true;
    const int answer =
        qfu::Prompts().MessageBox(this, LoadLangString(cancelQuestionId()), GetProductTitle(), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES && m_run.GetOutcome() == CRun::Outcome::Running) {
        cancelRunAndWait();
        if (m_run.GetOutcome() != CRun::Outcome::Finished) {
            m_asking = false;
            m_heldEnds.clear();
            closeWith(cancelledResult());
            return;
        }
        // It reached its end before it saw the cancel: what it made stays
        // and is shown, not left behind as if cancelled.
        LogPrintf("The run finished before it saw the cancel.");
        if (QPushButton* button = cancelButton())
            button->setEnabled(true);
    }
    if (m_run.GetOutcome() != CRun::Outcome::Running)
        takeLastMessages();
    m_asking = false;
    showHeldEnds();
}

void CRunDialog::startClock(std::function<void()> tick)
{
    stopClock();
    m_clockTick = std::move(tick);
    m_clockTimer = startTimer(1000);
}

void CRunDialog::stopClock()
{
    if (m_clockTimer)
        killTimer(m_clockTimer);
    m_clockTimer = 0;
}

void CRunDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_clockTimer && m_clockTimer)
        m_clockTick();
    else
        CMessageReceiver<QDialog>::timerEvent(event);
}

void CRunDialog::reject()
{
    OnCancel();
}

void CRunDialog::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    OnCancel();
}
