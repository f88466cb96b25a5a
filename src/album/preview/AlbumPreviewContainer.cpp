#include "album/preview/AlbumPreviewContainer.h"

#include "album/media/AlbumEditorRoles.h"
#include "album/preview/AlbumPreviewDlg.h"
#include "album/preview/PreviewLayout.h"
#include "app/core/ViewSite.h"
#include "app/core/Globals.h"
#include "app/core/SystemChecks.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QApplication>

#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QSlider>

namespace {

constexpr int kBottomStrip = 34; // the slider and the time under the picture
constexpr WPARAM kNavigatePageHidden = 8;

CCoolButtonBar* barAt(int i)
{
    CSkinMinor* skin = GetUiResources();
    if (!skin)
        return nullptr;
    switch (i) {
    case 0: return skin->m_barAlbumPreviewPlayBegin;
    case 1: return skin->m_barAlbumPreviewPlayCurrent;
    default: return skin->m_barAlbumPreviewStop;
    }
}

QString clockText(long long seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

AlbumPreviewContainer::AlbumPreviewContainer(IAlbumEditorCore& editor, IAlbumList& albums, QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("AlbumPreviewContainer"), parent)
    , m_editor(editor)
    , m_albums(albums)
{
    MapMessage(WM_PREVIEW_SELECT_ALBUM, [this](WPARAM w, LPARAM l, const QVariant&) {
        ApplyAlbumSelection(int(w), BOOL(l));
        return LRESULT(1);
    });
    MapMessage(WM_PREVIEW_NAVIGATE, [this](WPARAM w, LPARAM, const QVariant&) {
        if (w == kNavigatePageHidden || w == AlbumPreviewDlg::kNavigateAlbumEnded)
            StopAndReset();
        return LRESULT(1);
    });
    auto stop = [this](WPARAM, LPARAM, const QVariant&) {
        StopAndReset();
        return LRESULT(1);
    };
    MapMessage(WM_STOP_PLAYBACK, stop);
    // A save stops the preview first.
    m_editor.View().Document().AddEditCommitter(this, [this](CommitMode) { StopAndReset(); });
    MapMessage(WM_BEFORE_PROJECT_OPEN, stop);
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM w, LPARAM l, const QVariant&) {
        SetPlayingButtons(FALSE);
        if (m_preview)
            SendMessage(m_preview, WM_PROJECT_CHANGED, w, l);
        return LRESULT(1);
    });
    MapMessage(WM_DISPLAY_OPTIONS_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        LayoutPreview();
        return LRESULT(1);
    });
    MapMessage(WM_PAGE_VISIBLE, [this](WPARAM, LPARAM, const QVariant&) {
        m_visible = FALSE;
        ApplyAlbumSelection(SelectedAlbumIndex(), FALSE);
        return LRESULT(1);
    });
    // On a first start the system's language comes after the page is built.
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
        if (m_preview)
            m_preview->GetFrameStatic()->SetHint(LoadLangString(IDS_PRESS_PLAY));
        return LRESULT(1);
    });
    MapMessage(WM_PREVIEW_PROGRESS, [this](WPARAM w, LPARAM l, const QVariant&) {
        ShowProgress((long long)w, (long long)l);
        return LRESULT(1);
    });
    auto bar = [this](UINT msg) {
        return [this, msg](WPARAM button, LPARAM, const QVariant&) {
            if (button != 0)
                return LRESULT(1);
            if (msg == WM_PREVIEW_PLAY_BEGIN_BAR)
                PlayFromBeginning();
            else if (msg == WM_PREVIEW_PLAY_CURRENT_BAR)
                PlayFromCurrent();
            else
                StopAndReset();
            return LRESULT(1);
        };
    };
    MapMessage(WM_PREVIEW_PLAY_BEGIN_BAR, bar(WM_PREVIEW_PLAY_BEGIN_BAR));
    MapMessage(WM_PREVIEW_PLAY_CURRENT_BAR, bar(WM_PREVIEW_PLAY_CURRENT_BAR));
    MapMessage(WM_PREVIEW_STOP_BAR, bar(WM_PREVIEW_STOP_BAR));
}

AlbumPreviewContainer::~AlbumPreviewContainer()
{
    for (int i = 0; i < 3; ++i)
        if (CCoolButtonBar* b = barAt(i); b && m_barHosts[i] && b->GetWnd() == m_barHosts[i])
            b->UnsubclassWindow();
}

BOOL AlbumPreviewContainer::OnInitDialog()
{
    LogPrintf("AlbumPreviewContainer begin to initalize ...");
    CAlbumPage::OnInitDialog();
    m_area = new QWidget(this);
    qfu::setControlId(m_area, kAreaId);
    m_area->setAttribute(Qt::WA_TransparentForMouseEvents);
    LogPrintf("AlbumPreviewContainer begin to initalize (1)...");
    m_preview = new AlbumPreviewDlg(FALSE, this);
    m_preview->SetPlayFromStart(TRUE);
    m_preview->GetFrameStatic()->SetHint(LoadLangString(IDS_PRESS_PLAY));
    m_preview->GetFrameStatic()->installEventFilter(this);
    m_preview->show();
    LogPrintf("AlbumPreviewContainer begin to initalize (2)...");
    const UINT messages[3] = {WM_PREVIEW_PLAY_BEGIN_BAR, WM_PREVIEW_PLAY_CURRENT_BAR, WM_PREVIEW_STOP_BAR};
    const int ids[3] = {kPlayBeginId, kPlayCurrentId, kStopId};
    for (int i = 0; i < 3; ++i) {
        m_barHosts[i] = new QWidget(this);
        qfu::setControlId(m_barHosts[i], ids[i]);
        if (CCoolButtonBar* b = barAt(i)) {
            b->SubclassWindow(m_barHosts[i]);
            b->SetNotifyMessage(this, messages[i]);
            m_barHosts[i]->resize(b->GetSize());
        } else {
            m_barHosts[i]->resize(48, 26);
        }
        LogPrintf(i < 2 ? "AlbumPreviewContainer begin to initalize (3)..." : "AlbumPreviewContainer begin to initalize (4)...");
    }
    m_slider = new QSlider(Qt::Horizontal, this);
    qfu::setControlId(m_slider, kSliderId);
    m_slider->setRange(0, 0);
    m_slider->setEnabled(false);
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        if (m_preview)
            m_preview->SeekFrame(m_slider->value());
    });
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        // Clicks on the groove and the keyboard move by a page or a step.
        if (action != QAbstractSlider::SliderMove && m_preview)
            QMetaObject::invokeMethod(this, [this] { m_preview->SeekFrame(m_slider->value()); },
                                      Qt::QueuedConnection);
    });
    m_time = new QLabel(this);
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpdateTimeText(0, 0);
    auto* pause = new QShortcut(QKeySequence(Qt::Key_Space), this);
    pause->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pause, &QShortcut::activated, this, &AlbumPreviewContainer::TogglePause);
    SetPlayingButtons(FALSE);
    m_initialised = true;
    LayoutPreview();
    LogPrintf("AlbumPreviewContainer finish to initalize ...");
    return TRUE;
}

int AlbumPreviewContainer::SelectedAlbumIndex() const
{
    return m_albums.GetAlbumListSel();
}

QRect AlbumPreviewContainer::PreviewRect() const
{
    return m_preview ? m_preview->geometry() : QRect();
}

void AlbumPreviewContainer::resizeEvent(QResizeEvent* event)
{
    CAlbumPage::resizeEvent(event);
    LayoutPreview();
}

void AlbumPreviewContainer::LayoutPreview()
{
    if (!m_initialised || !m_preview || !m_area)
        return;
    m_area->setGeometry(0, 0, width(), std::max(0, height() - kBottomStrip));
    const QRect a = m_area->geometry();
    const QRect box = PreviewBox(a.size(), IsWideProject(&m_editor.Project()));
    m_preview->setGeometry(box);
    const int x = box.right() + 1 + 40;
    for (int i = 0; i < 3; ++i)
        if (m_barHosts[i])
            m_barHosts[i]->move(x, a.top() + (a.height() - 240) / 2 + 96 * i);
    m_slider->setGeometry(box.left(), box.bottom() + 8, box.width() - 90, 22);
    m_time->setGeometry(box.right() - 84, box.bottom() + 8, 85, 22);
    update();
}

void AlbumPreviewContainer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const COLORREF c = GetSkinColor(2);
    p.fillRect(rect(), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
}

void AlbumPreviewContainer::showEvent(QShowEvent* event)
{
    CAlbumPage::showEvent(event);
    m_visible = TRUE;
    ApplyAlbumSelection(SelectedAlbumIndex(), FALSE);
}

void AlbumPreviewContainer::hideEvent(QHideEvent* event)
{
    CAlbumPage::hideEvent(event);
    m_visible = FALSE;
    ApplyAlbumSelection(SelectedAlbumIndex(), FALSE);
}

bool AlbumPreviewContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (m_preview && watched == m_preview->GetFrameStatic() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_playing) {
        TogglePause();
        return true;
    }
    return CAlbumPage::eventFilter(watched, event);
}

void AlbumPreviewContainer::ApplyAlbumSelection(int index, BOOL play)
{
    if (!m_preview)
        return;
    CDVDProject* project = &m_editor.Project();
    const int count = project ? project->GetAlbumCount() : 0;
    if (index < 0 || index >= count || !m_visible || !play) {
        StopAndReset();
        return;
    }
    PlayAlbumAt(index, m_preview->GetPlayFromStart());
}

void AlbumPreviewContainer::PlayAlbumAt(int index, BOOL fromStart)
{
    CDVDProject* project = &m_editor.Project();
    auto* album = project ? dynamic_cast<CDVDAlbumImage*>(project->GetAlbum(index)) : nullptr;
    if (!album || !m_preview || !CheckDirectXInstalled())
        return;
    SetPlayingButtons(TRUE);
    m_preview->SetPlayFromStart(fromStart);
    m_preview->PlaySlideshow(album);
    m_slider->setEnabled(true);
    // The play buttons take no focus: the keyboard stays where it was (the
    // view bar at the top, whose Space opened another view). The page takes
    // it, so that Space pauses.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void AlbumPreviewContainer::PlayFromBeginning()
{
    PlayAlbumAt(SelectedAlbumIndex(), TRUE);
}

void AlbumPreviewContainer::PlayFromCurrent()
{
    PlayAlbumAt(SelectedAlbumIndex(), FALSE);
}

void AlbumPreviewContainer::StopAndReset()
{
    if (!m_preview)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_preview->StopPlayback();
    QApplication::restoreOverrideCursor();
    SetPlayingButtons(FALSE);
    if (m_slider) {
        m_slider->setEnabled(false);
        m_slider->setValue(0);
    }
    ShowStoppedTime();
    // Stopped, the window asks for Play again rather than holding a frame
    // from the middle of the show.
    m_preview->GetFrameStatic()->ClearFrame();
}

void AlbumPreviewContainer::TogglePause()
{
    if (!m_preview || !m_playing)
        return;
    m_preview->SetPaused(!m_preview->IsPaused());
}

void AlbumPreviewContainer::SetPlayingButtons(BOOL playing)
{
    m_playing = playing;
    for (int i = 0; i < 3; ++i) {
        CCoolButtonBar* b = barAt(i);
        if (!b || b->GetWnd() != m_barHosts[i])
            continue;
        const bool enable = i < 2 ? !playing : playing;
        if (enable)
            b->EnableButton(0, TRUE);
        else
            b->DisableButton(0, TRUE);
    }
}

void AlbumPreviewContainer::ShowProgress(long long frame, long long total)
{
    if (!m_slider || !m_playing)
        return;
    if (m_slider->maximum() != int(total))
        m_slider->setRange(0, int(std::max(0LL, total - 1)));
    // The slider counts frames, but the time beside it shows whole seconds:
    // an arrow key moves a second and a click on the groove five (a frame
    // and ten frames moved nothing the user could see).
    const int fps = m_preview ? std::max(1, m_preview->Run().FramesPerSecond()) : 25;
    m_slider->setSingleStep(fps);
    m_slider->setPageStep(5 * fps);
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(frame));
    UpdateTimeText(frame, total);
}

void AlbumPreviewContainer::ShowStoppedTime()
{
    if (!m_time)
        return;
    // Stopped, the time shows the selected album's whole length, as a
    // player shows a film's before it starts and after it ends.
    const CDVDProject* project = &m_editor.Project();
    const int index = SelectedAlbumIndex();
    const CDVDAlbumBase* album = project && index >= 0 && index < project->GetAlbumCount() ? project->GetAlbum(index)
                                                                                          : nullptr;
    long long seconds = 0;
    if (const auto* photos = dynamic_cast<const CDVDAlbumImage*>(album))
        seconds = photos->GetEncodeMusicLength(); // the album's length: title, slides, credits
    else if (const auto* clips = dynamic_cast<const CDVDAlbumMovie*>(album))
        seconds = clips->GetAlbumDuration() / 1000;
    m_time->setText(clockText(0) + QStringLiteral(" / ") + clockText(std::max(0LL, seconds)));
}

void AlbumPreviewContainer::UpdateTimeText(long long frame, long long total)
{
    if (!m_time)
        return;
    const int fps = m_preview ? std::max(1, m_preview->Run().FramesPerSecond()) : 25;
    m_time->setText(clockText(frame / fps) + QStringLiteral(" / ") + clockText(total / fps));
}
