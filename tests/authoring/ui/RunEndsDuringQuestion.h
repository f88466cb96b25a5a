#pragma once
// "The run ends while 'Do you really want to cancel?' is open", made
// certain: a stand-in for one of the run's tools holds the run at that tool
// (it marks that it was reached and waits at a gate), Cancel is pressed once
// the run waits there, and the prompt service, asked the cancel question,
// opens the gate and keeps the question open - events flowing, as under a
// real message box - until the run has ended; then it answers from its
// script.

#include "RunFixtures.h"

#include "authoring/jobs/Run.h"
#include "platform/sync/PumpingWait.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace runtest {

// A stand-in for program that, once its gate is open, runs the real one
// (or the script then, when given).
class GatedTool {
public:
    GatedTool(FakeTools& tools, const QString& program, const QString& then = {})
        : m_dir(qfutest::freshDir(QStringLiteral("gate")))
    {
        tools.add(program, QStringLiteral("touch '%1/reached'\n"
                                          "while [ ! -e '%1/open' ]; do sleep 0.02; done\n")
                                   .arg(m_dir)
                               + (then.isEmpty() ? QStringLiteral("exec '%1' \"$@\"").arg(tools.real(program)) : then));
    }
    // The run waits at the gate.
    bool reached() const { return QFileInfo::exists(m_dir + QStringLiteral("/reached")); }
    void open()
    {
        QFile gate(m_dir + QStringLiteral("/open"));
        gate.open(QIODevice::WriteOnly);
    }

private:
    QString m_dir;
};

// Scripted answers; the cancel question stays open until the run has ended.
class QuestionOpenUntilRunEnds : public qfu::CScriptedPrompts {
public:
    // question: the cancel question's text; whenAsked: lets the run go on.
    QuestionOpenUntilRunEnds(CRun& run, QString question, std::function<void()> whenAsked)
        : m_run(run)
        , m_question(std::move(question))
        , m_whenAsked(std::move(whenAsked))
    {
    }

    // false: the question waits for the run's end without letting events
    // flow, so the run's last messages come only after the answer.
    bool lastMessagesDuringQuestion = true;
    // The run was working when the question opened, and had ended when it
    // was answered.
    bool runWorkedWhenAsked = false;
    bool runEndedWhenAnswered = false;

protected:
    int doMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type) override
    {
        if (text == m_question) {
            runWorkedWhenAsked = m_run.GetOutcome() == CRun::Outcome::Running;
            m_whenAsked();
            if (lastMessagesDuringQuestion) {
                qfu::PumpWaitOptions options;
                qfu::PumpingWaitAll({&m_run.EndedEvent()}, nullptr, options);
                // The run's last messages arrive while the question is open.
                QCoreApplication::sendPostedEvents();
            } else {
                m_run.EndedEvent().wait();
            }
            runEndedWhenAnswered = !m_run.IsRunning();
        }
        return CScriptedPrompts::doMessageBox(parent, text, caption, type);
    }

private:
    CRun& m_run;
    QString m_question;
    std::function<void()> m_whenAsked;
};

} // namespace runtest
