#include "album/fullscreen/FullScreenViewer.h"

#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDAlbumImage.h"
#include "mediaplatform/audio/AlbumMusicPlayer.h"
#include "platform/media/CxImage.h"
#include "platform/ui/ControlIds.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Menu 225's commands.
constexpr UINT ID_VIEWER_PLAY = 32810, ID_VIEWER_PAUSE = 32811, ID_VIEWER_STOP = 32812, ID_VIEWER_FIRST = 32813,
               ID_VIEWER_PREVIOUS = 32814, ID_VIEWER_NEXT = 32815, ID_VIEWER_LAST = 32816;
constexpr int kTipTextId = 1345, kTipFrameId = 1346;

} // namespace

// --- the tip ------------------------------------------------------------------------

CFullScreenTipDlg::CFullScreenTipDlg(QWidget* parent) : QDialog(parent)
{
    qfu::setControlId(this, IDD);
    setWindowTitle(QStringLiteral("Message"));
    auto* frame = new QGroupBox(QStringLiteral("Tips:"), this);
    qfu::setControlId(frame, kTipFrameId);
    auto* text = new QLabel(QStringLiteral("The full screen display is not a preview of the slide show.\n\n"
                                           "It shows the pictures one after the other, without transition "
                                           "effects, titles or pan and zoom.\n\n"
                                           "Use the Album Preview page to see the slide show as it will be "
                                           "on the disc."),
                            frame);
    qfu::setControlId(text, kTipTextId);
    text->setWordWrap(true);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(text);
    m_hide = new QCheckBox(QStringLiteral("Do not show this dialog next time"), this);
    qfu::setControlId(m_hide, kHideId);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_hide);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    TranslateDialog(this, IDD);
    m_hide->setChecked(GetAppSettings()->m_window.m_bHideFullScreenPreviewMessage != 0);
}

void CFullScreenTipDlg::accept()
{
    QDialog::accept();
    GetAppSettings()->m_window.m_bHideFullScreenPreviewMessage = m_hide->isChecked() ? 1 : 0;
    GetAppSettings()->m_window.SaveHideFullScreenPreviewMessage();
}

// --- the viewer ---------------------------------------------------------------------

CFullScreenViewer::CFullScreenViewer(QPointer<CFullScreenViewer>* slot, QWidget* parent)
    : CMessageReceiver<QWidget>(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    , m_slot(slot)
{
    setObjectName(QStringLiteral("CFullScreenViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);
    if (QScreen* screen = parent ? parent->screen() : nullptr)
        setGeometry(screen->geometry());
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &CFullScreenViewer::OnTick);
    m_timer.start();
    MapMessage(WM_VIEWER_COMMAND, [this](WPARAM w, LPARAM, const QVariant&) {
        RunCommand(int(w));
        return LRESULT(1);
    });
    PostMessage(this, WM_VIEWER_COMMAND, Play);
}

CFullScreenViewer::~CFullScreenViewer()
{
    Finish();
}

void CFullScreenViewer::SetTimerEnabled(bool on)
{
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void CFullScreenViewer::SetCurrentPhoto(int index)
{
    m_index = std::max(0, index);
    repaint();
}

void CFullScreenViewer::OnTick()
{
    if (m_paused || !m_album || m_finished)
        return;
    bool over = false;
    if (m_skipTick) {
        m_skipTick = false;
    } else if (++m_index >= m_album->GetDVDImageCount()) {
        m_index = std::max(0, m_album->GetDVDImageCount() - 1);
        over = true;
    }
    if (isVisible())
        repaint();
    if (over)
        PostMessage(this, WM_VIEWER_COMMAND, Close);
}

void CFullScreenViewer::RunCommand(int command)
{
    const int count = m_album ? m_album->GetDVDImageCount() : 0;
    switch (command) {
    case Play: m_paused = false; return;
    case Pause: m_paused = true; return;
    case Close: close(); return;
    case First: m_index = 0; break;
    case Previous: m_index = m_index > 0 ? m_index - 1 : m_index; break;
    case Next: m_index = m_index < count - 1 ? m_index + 1 : m_index; break;
    case Last: m_index = std::max(0, count - 1); break;
    default: return;
    }
    m_skipTick = true;
    repaint();
}

void CFullScreenViewer::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space: RunCommand(Close); return;
    case Qt::Key_Left:
    case Qt::Key_Up: RunCommand(Previous); return;
    case Qt::Key_Right:
    case Qt::Key_Down: RunCommand(Next); return;
    case Qt::Key_Home: RunCommand(First); return;
    case Qt::Key_End: RunCommand(Last); return;
    default: QWidget::keyPressEvent(e);
    }
}

void CFullScreenViewer::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    struct Item {
        UINT id;
        const char* text;
        int command;
    } items[] = {{ID_VIEWER_PLAY, "&Play", Play},     {ID_VIEWER_PAUSE, "Pa&use", Pause},
                 {ID_VIEWER_STOP, "&Stop", Close},    {ID_VIEWER_FIRST, "&First", First},
                 {ID_VIEWER_PREVIOUS, "Pre&vious", Previous}, {ID_VIEWER_NEXT, "&Next", Next},
                 {ID_VIEWER_LAST, "&Last", Last}};
    for (const Item& i : items) {
        if (i.id == ID_VIEWER_FIRST)
            menu.addSeparator();
        QAction* a = menu.addAction(QString::fromLatin1(i.text));
        qfu::setCommandId(a, i.id);
        if (i.id == ID_VIEWER_PLAY)
            a->setEnabled(m_paused);
        if (i.id == ID_VIEWER_PAUSE)
            a->setEnabled(!m_paused);
        const int command = i.command;
        connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    TranslateSubMenu(&menu);
    setCursor(Qt::ArrowCursor);
    menu.exec(e->globalPos());
    setCursor(Qt::BlankCursor);
}

void CFullScreenViewer::LoadPicture()
{
    if (!m_album || m_index >= m_album->GetDVDImageCount()) {
        m_picture = QImage();
        m_loaded = -1;
        return;
    }
    if (m_loaded == m_index && !m_picture.isNull())
        return;
    CDVDImage* slide = m_album->GetDVDImage(m_index);
    CxImage image;
    // The picture at the screen's shape, photos fitted on the background colour.
    const QSize size = this->size().isEmpty() ? QSize(800, 600) : this->size().boundedTo(QSize(1920, 1200));
    // Loaded at a size, the slide comes with its adjustments and objects.
    if (slide && slide->LoadToCxImage(image, &size, m_album->Get_clrBackground(), 1)) {
        m_picture = image.GetImage().convertToFormat(QImage::Format_RGB32);
    } else {
        m_picture = QImage(size, QImage::Format_RGB32);
        const COLORREF bg = m_album->Get_clrBackground();
        m_picture.fill(QColor(GetRValue(bg), GetGValue(bg), GetBValue(bg)));
    }
    m_loaded = m_index;
}

void CFullScreenViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    LoadPicture();
    if (m_picture.isNull()) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), m_picture);
}

void CFullScreenViewer::closeEvent(QCloseEvent* e)
{
    Finish();
    QWidget::closeEvent(e);
}

void CFullScreenViewer::SetPhotoPage(AlbumPhotoDlg* page)
{
    m_photoPage = page;
}

void CFullScreenViewer::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_timer.stop();
    if (m_music)
        m_music->Stop();
    // The photo list selects the picture shown last.
    if (m_photoPage) {
        CPhotoListCtrl* list = m_photoPage->GetList();
        list->DeselectAllItems();
        if (m_index < list->GetItemCount()) {
            list->SetItemSelected(m_index, true);
            list->EnsureVisible(m_index);
        }
        m_photoPage->UpdateButtons();
    }
    if (m_slot)
        *m_slot = nullptr;
}
