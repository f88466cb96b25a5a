#include "authoring/ui/RunDialogParts.h"

#include "app/core/Helpers.h"
#include "app/core/ProjectCommands.h"
#include "app/skin/SkinMinor.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "authoring/jobs/ProgressDisplay.h"
#include "authoring/ui/RunTextTranslation.h"
#include "platform/ui/GuiCall.h"
#include "controls/BitmapStatic.h"
#include "controls/SkinProgressBar.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <chrono>

namespace {

QLabel* makeLabel(QWidget* parent, int id, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    if (id)
        qfu::setControlId(label, id);
    label->setGeometry(rect);
    return label;
}

CSkinProgressBar* makeBar(QWidget* parent, int id, const QRect& rect)
{
    auto* bar = new CSkinProgressBar(parent);
    qfu::setControlId(bar, id);
    bar->setGeometry(rect);
    return bar;
}

} // namespace

RunDialogControls BuildRunDialogControls(QDialog* dialog, const QString& estimateCaption, const QString& sizeCaption)
{
    RunDialogControls c;
    dialog->setFixedSize(506, 330);
    c.hint = new CBitmapStatic(dialog);
    qfu::setControlId(c.hint, 1453);
    c.hint->setGeometry(0, 0, 506, 50);
    c.status = makeLabel(dialog, 1066, QStringLiteral("Progress Message"), QRect(15, 60, 476, 20));
    makeLabel(dialog, 1067, QStringLiteral("Overall progress:"), QRect(15, 86, 200, 18));
    c.overall = makeBar(dialog, 1065, QRect(15, 106, 476, 20));
    makeLabel(dialog, 1068, QStringLiteral("Detailed progress:"), QRect(15, 132, 200, 18));
    c.detailed = makeBar(dialog, 1069, QRect(15, 152, 476, 20));

    makeLabel(dialog, 1188, QStringLiteral("Time elapsed:"), QRect(15, 184, 110, 18));
    // Both clocks read as they will once the run ticks, from the start.
    c.elapsed = makeLabel(dialog, 1190, encodeprogress::FormatClock(0), QRect(125, 184, 110, 18));
    makeLabel(dialog, 1189, estimateCaption, QRect(260, 184, 120, 18));
    c.estimate = makeLabel(dialog, 1191, encodeprogress::FormatEstimate(0), QRect(380, 184, 110, 18));
    makeLabel(dialog, 1192, QStringLiteral("Total albums:"), QRect(15, 206, 110, 18));
    c.albums = makeLabel(dialog, 1197, QStringLiteral("0"), QRect(125, 206, 110, 18));
    makeLabel(dialog, 1196, QStringLiteral("Total images:"), QRect(260, 206, 120, 18));
    c.images = makeLabel(dialog, 1198, QStringLiteral("0"), QRect(380, 206, 110, 18));
    makeLabel(dialog, 1199, sizeCaption, QRect(15, 228, 110, 18));
    c.size = makeLabel(dialog, 1200, QStringLiteral("0MB"), QRect(125, 228, 130, 18));
    makeLabel(dialog, 1558, QStringLiteral("Total time:"), QRect(260, 228, 120, 18));
    c.playTime = makeLabel(dialog, 1244, QStringLiteral("12m:23s"), QRect(380, 228, 110, 18));

    c.shutdown = new QCheckBox(QStringLiteral("Shutdown the computer when done"), dialog);
    qfu::setControlId(c.shutdown, 1186);
    c.shutdown->setGeometry(15, 285, 300, 22);
    c.cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    qfu::setControlId(c.cancel, IDCANCEL);
    c.cancel->setGeometry(400, 282, 91, 28);
    c.cancel->setAutoDefault(false);
    return c;
}

namespace {
constexpr const char* kWholeStatus = "qfuWholeStatus";
}

void ShowStatusLine(QLabel* status, const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    const QString whole = lines.join(QLatin1Char(' '));
    const QString shown = status->fontMetrics().elidedText(whole, Qt::ElideRight, status->width());
    status->setText(shown);
    status->setToolTip(shown == whole ? QString() : whole);
    status->setProperty(kWholeStatus, whole);
}

QString StatusLineText(const QLabel* status)
{
    const QVariant whole = status->property(kWholeStatus);
    return whole.isValid() ? whole.toString() : status->text();
}

void ShowRunStart(RunDialogControls& c, int hintBitmap, const CDVDProject& project, unsigned totalFrames)
{
    ShowRunBanner(c.hint, hintBitmap);
    c.overall->SetRange(0, 100);
    c.detailed->SetRange(0, 100);
    c.shutdown->setChecked(project.GetOptionsData()->bShutdownWhenDone != 0);
    c.albums->setText(QString::asprintf("%d", project.GetAlbumCount()));
    c.images->setText(QString::asprintf("%d", project.GetTotalImages()));
    c.playTime->setText(
        encodeprogress::FormatClock(totalFrames / unsigned(std::max(1, project.Get_nFramesPerSecond()))));
}

void ShowRunBanner(CBitmapStatic* banner, int hintBitmap)
{
    CSkinMinor* skin = GetUiResources();
    if (!skin)
        return;
    const QImage hint = skin->m_hintBitmaps.LoadDialogHintBitmap(hintBitmap, banner->parentWidget()->width());
    if (!hint.isNull())
        banner->SetBitmap(hint);
}

void ShowRunElapsed(RunDialogControls& c, const CRunProgressModel& model)
{
    c.elapsed->setText(encodeprogress::FormatClock(model.ElapsedMs(RunTickCount()) / 1000));
}

void ApplyRunBars(RunDialogControls& c, const RunDisplayUpdate& u)
{
    if (u.status)
        ShowStatusLine(c.status, TranslateRunText(*u.status));
    if (u.detailPos)
        c.detailed->SetPos(*u.detailPos);
    if (u.detailText)
        c.detailed->SetText(TranslateRunText(*u.detailText));
    if (u.overallPos)
        c.overall->SetPos(*u.overallPos);
    if (u.overallText)
        c.overall->SetText(TranslateRunText(*u.overallText));
}

int AskForRun(QWidget* parent, const RunText& question, UINT type, qfu::ManualResetEvent* cancel,
              std::function<QString(const RunText&)> translate)
{
    return AskOnGuiThread(
        [parent, question, type, translate] {
            const QString caption = question.captionId        ? LoadLangString(question.captionId)
                                    : !question.captionText.isEmpty() ? LookupDictionary(question.captionText)
                                                                      : GetProductTitle();
            return qfu::Prompts().MessageBox(parent, translate(question), caption, type);
        },
        cancel, IDCANCEL);
}

bool SaveProjectForRun(qfu::ManualResetEvent* cancel)
{
    return AskOnGuiThread(
               [] {
                   IProjectCommands* commands = GetProjectCommands();
                   if (!commands) {
                       LogError("No project commands: the project is not saved during the run.");
                       return 0;
                   }
                   return commands->SaveProjectDuringRun() ? 1 : 0;
               },
               cancel, 0)
           != 0;
}

unsigned RunTickCount()
{
    using namespace std::chrono;
    return unsigned(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void MapRunMessages(CMessageTarget& dialog, CRunProgressModel& model,
                    std::function<void(const RunDisplayUpdate&)> apply)
{
    for (const UINT message : CRunProgressModel::Messages())
        dialog.MapMessage(message, [&model, apply, message](WPARAM w, LPARAM l, const QVariant& payload) -> LRESULT {
            apply(model.OnMessage(message, w, l, payload, RunTickCount()));
            return 0;
        });
}
