#include "GalleryBars.h"

#include "GallerySections.h"
#include "GalleryStrings.h"
#include "uiframework/bars/CaptionBar.h"
#include "uiframework/bars/StatusBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/frames/FrameWnd.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace {

enum : unsigned { kDetails = 40201, kProgressPane = 1, kBusyPane = 2 };

enum Text { Title, Message, Details, DetailsRun, Ready, Run, Running, Finished, Busy, ViewStatus, ViewCaption };
const char* const kTexts[][2] = {
    {"Status bar", "Statusleiste"},
    {"Some photos of the album are not on the disc.", "Einige Fotos des Albums fehlen auf dem Datenträger."},
    {"Details", "Details"},
    {"Clicked: Details", "Geklickt: Details"},
    {"Ready", "Bereit"},
    {"Run", "A&usführen"},
    {"Running...", "Läuft..."},
    {"Finished", "Fertig"},
    {"Working", "In Arbeit"},
    {"&Status Bar", "&Statusleiste"},
    {"Ca&ption Bar", "&Infoleiste"},
};

QString Translated(int id)
{
    return QString::fromUtf8(kTexts[id][GetGalleryLanguage() == QLatin1String("de") ? 1 : 0]);
}

// A 16 x 16 frame of the busy animation: a dot going round.
QImage BusyFrame(int frame)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    static const QPointF kDots[3] = {{8, 3}, {12.5, 11}, {3.5, 11}};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == frame ? QColor(30, 90, 200) : QColor(170, 170, 170));
        p.setPen(Qt::NoPen);
        p.drawEllipse(kDots[i], 2.5, 2.5);
    }
    return image;
}

} // namespace

QString GalleryStatusBarEntry()
{
    return Translated(ViewStatus);
}

QString GalleryCaptionBarEntry()
{
    return Translated(ViewCaption);
}

GalleryBars::GalleryBars(CUIFFrameWnd& frame, std::function<void(const QString&)> report, QWidget* parent)
    : QGroupBox(Translated(Title), parent)
    , m_report(std::move(report))
{
    m_caption = new CUIFCaptionBar;
    m_caption->SetImage(MakeSampleImage(SampleImage::Star));
    m_caption->SetText(Translated(Message));
    m_caption->SetButton(Translated(Details), kDetails, CUIFCaptionBar::AlignRight);
    m_caption->commandSink = [this](unsigned) { m_report(Translated(DetailsRun)); };

    m_status = new CUIFStatusBar;
    m_status->SetIndicators({0, kProgressPane, kBusyPane});
    m_status->SetPaneInfo(1, kProgressPane, SBPS_NORMAL, 90);
    m_status->EnablePaneProgressBar(1, 100, TRUE);
    const int busyWidth = QFontMetrics(m_status->font()).horizontalAdvance(Translated(Busy)) + 4;
    m_status->SetPaneInfo(2, kBusyPane, SBPS_NORMAL, busyWidth);
    m_status->SetPaneText(2, Translated(Busy));
    m_status->SetPaneAnimation(2, {BusyFrame(0), BusyFrame(1), BusyFrame(2)}, 300);
    m_status->SetTipText(2, Translated(Busy));
    m_status->SetText(Translated(Ready));

    auto* run = new CUIFButton(this);
    run->Create(Translated(Run), WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10), this, 0);
    m_progress = new QTimer(this);
    connect(m_progress, &QTimer::timeout, this, &GalleryBars::Step);
    connect(run, &QAbstractButton::clicked, this, [this] {
        m_done = 0;
        m_status->SetPaneProgress(1, 0);
        m_status->SetText(Translated(Running));
        m_progress->start(40);
    });

    auto* row = new QHBoxLayout(this);
    row->addWidget(run);
    row->addStretch(1);
    frame.SetCaptionBar(m_caption);
    frame.SetStatusBar(m_status);
    // View's entries stay in view in the personalised menus.
    GetToolbarOptions().basicCommands << ID_VIEW_STATUS_BAR << ID_VIEW_CAPTION_BAR;
}

void GalleryBars::Step()
{
    m_done += 2;
    m_status->SetPaneProgress(1, m_done);
    if (m_done >= 100) {
        m_progress->stop();
        m_status->SetText(Translated(Finished));
        m_report(Translated(Finished));
    }
}
