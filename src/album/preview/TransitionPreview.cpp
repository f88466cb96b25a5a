#include "album/preview/TransitionPreview.h"

#include "app/skin/Skin.h"
#include "platform/ui/GdiHelpers.h"
#include "platform/core/Paths.h"

#include <QHash>
#include <QPainter>

namespace {

// The sample picture fitted into the preview size on the background colour.
QImage loadSample(const QString& name, COLORREF background)
{
    QImage canvas(CTransitionPreview::kWidth, CTransitionPreview::kHeight, QImage::Format_RGB32);
    canvas.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    // Fitted once per run: the previews of the album options are made and
    // recoloured several times while the program starts.
    static QHash<QString, QImage> fittedByName;
    auto it = fittedByName.find(name);
    if (it == fittedByName.end()) {
        const QImage picture(qfu::contentDir() + QStringLiteral("/images/") + name);
        if (picture.isNull())
            return QImage();
        it = fittedByName.insert(name, picture.scaled(canvas.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    const QImage& fitted = *it;
    QPainter p(&canvas);
    p.drawImage((canvas.width() - fitted.width()) / 2, (canvas.height() - fitted.height()) / 2, fitted);
    return canvas;
}

} // namespace

CTransitionPreview::CTransitionPreview(const COLORREF* background, BOOL buttonFace, QWidget* parent)
    : QWidget(parent)
    , m_background(background)
    , m_buttonFace(buttonFace)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(kStepMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CTransitionPreview::OnTimerTick);
    LoadSamplePictures();
}

CTransitionPreview::~CTransitionPreview()
{
    Stop();
}

void CTransitionPreview::LoadSamplePictures()
{
    const COLORREF bg = m_background ? *m_background : 0;
    m_from = loadSample(QStringLiteral("transpreview1.jpg"), bg);
    m_to = loadSample(QStringLiteral("transpreview2.jpg"), bg);
    if (m_transition)
        m_transition->SetImages(&m_from, &m_to);
    update();
}

void CTransitionPreview::Stop()
{
    m_timer.stop();
    m_transition.reset();
    m_step = 0;
}

void CTransitionPreview::SetTransition(TransitionFactory factory)
{
    m_factory = factory;
    if (!factory)
        return;
    Stop();
    m_transition.reset(factory());
    if (!m_transition) {
        update();
        return;
    }
    _tagTransWorkParam param;
    param.nWidth = kWidth;
    param.nHeight = kHeight;
    param.nSteps = kSteps;
    param.clrBackground = m_background ? *m_background : 0;
    m_transition->SetTransWorkParam(param);
    m_transition->SetImages(&m_from, &m_to);
    m_timer.start();
}

void CTransitionPreview::OnTimerTick()
{
    if (!m_transition)
        return;
    if (m_step >= kSteps) {
        Stop();
    } else {
        if (!m_transition->StepInto(m_step, m_frame))
            m_frame = QImage();
        ++m_step;
    }
    repaint();
}

QImage CTransitionPreview::CurrentPicture() const
{
    if (m_transition && !m_frame.isNull())
        return m_frame;
    return m_from;
}

void CTransitionPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor fill = m_buttonFace ? palette().color(QPalette::Window) : ToQColor(GetSkinColor(1));
    p.fillRect(rect(), fill);
    const QImage picture = CurrentPicture();
    if (picture.isNull())
        return;
    QSize fitted = QSize(kWidth, kHeight).scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
}
