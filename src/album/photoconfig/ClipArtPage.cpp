#include "album/photoconfig/ClipArtPage.h"
#include "app/lang/LangText.h"
#include "platform/core/RegularFile.h"

#include "album/photoconfig/PhotoEditCanvas.h"
#include "app/lang/IniFile.h"
#include "app/lang/Translator.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/Metafile.h"
#include "platform/core/Paths.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

namespace {

using qfu::withId;

const char kMimeType[] = "application/x-glennary-clipart";
const char kFilter[] = "All Supported Formats(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png;*.wmf;*.emf;*.svg)|"
                       "*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png;*.wmf;*.emf;*.svg|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                       "TIFF(*.tif;*.tiff)|*.tif;*.tiff|Bitmap(*.bmp)|*.bmp|PNG (*.png)|*.png|WMF (*.wmf)|*.wmf|"
                       "emf (*.emf)|*.emf|SVG (*.svg)|*.svg||";

// The natural size of a clip-art file (100 x 100 when unknown, never zero).
QSize naturalSize(const QString& path, bool* loaded)
{
    CEMF emf;
    int w = 0, h = 0;
    *loaded = emf.Load(path) != 0;
    if (!*loaded || !emf.GetWidthHeight(w, h)) {
        w = 100;
        h = 100;
    }
    return QSize(std::max(1, w), std::max(1, h));
}

QIcon clipIcon(const QString& path)
{
    QImage picture(78, 78, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    CEMF emf;
    if (emf.Load(path)) {
        int w = 0, h = 0;
        emf.GetWidthHeight(w, h);
        QRect fitted;
        CDVDImage::CalcZoomRect(QRect(4, 4, 70, 70), QSize(std::max(1, w), std::max(1, h)), fitted, 1);
        QPainter dc(&picture);
        emf.Draw(dc, QRectF(fitted));
    }
    return QIcon(QPixmap::fromImage(picture));
}

} // namespace

// --- the list -------------------------------------------------------------------------

CClipArtListBox::CClipArtListBox(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(78, 78));
    setGridSize(QSize(86, 86));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setDragEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CClipArtListBox::AddPicture(const QString& path)
{
    auto* item = new QListWidgetItem(clipIcon(path), QString(), this);
    item->setData(Qt::UserRole, path);
    item->setToolTip(QFileInfo(path).completeBaseName());
}

QString CClipArtListBox::PathAt(int row) const
{
    const QListWidgetItem* i = item(row);
    return i ? i->data(Qt::UserRole).toString() : QString();
}

void CClipArtListBox::startDrag(Qt::DropActions)
{
    const int row = currentRow();
    if (row < 0)
        return;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(kMimeType, QByteArray::number(row));
    drag->setMimeData(mime);
    drag->setPixmap(item(row)->icon().pixmap(78, 78));
    drag->setHotSpot(QPoint(39, 39));
    drag->exec(Qt::CopyAction);
}

// --- the page --------------------------------------------------------------------

CClipArtPage::CClipArtPage(QWidget* parent) : QWidget(parent)
{
    m_combo = withId(new QComboBox(this), 1243);
    m_more = withId(new QPushButton(QStringLiteral("More..."), this), 1305);
    m_applyAll = withId(new QPushButton(QStringLiteral("Add Selected to All Photos"), this), 1358);
    m_list = withId(new CClipArtListBox(this), 1021);
    auto* g = new QGridLayout(this);
    g->addWidget(m_combo, 0, 0);
    g->addWidget(m_more, 1, 0);
    g->addWidget(m_applyAll, 2, 0);
    g->addWidget(m_list, 0, 1, 4, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { fillList(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { PlaceItem(m_list->row(item)); });
    connect(m_more, &QPushButton::clicked, this, &CClipArtPage::OnMore);
    connect(m_applyAll, &QPushButton::clicked, this, [this] {
        if (m_canvas)
            m_canvas->RunCommand(CPhotoEditCanvas::ID_APPLY_TO_ALL);
    });
}

void CClipArtPage::SetCanvas(CPhotoEditCanvas* canvas)
{
    if (m_canvas)
        m_canvas->removeEventFilter(this);
    m_canvas = canvas;
    if (m_canvas) {
        m_canvas->setAcceptDrops(true);
        m_canvas->installEventFilter(this);
    }
}

QList<CClipArtPage::Style> CClipArtPage::ReadStyles(const QString& iniPath)
{
    QList<Style> styles;
    if (!QFileInfo(iniPath).isFile())
        return styles;
    const int count = ReadIniString(iniPath, QStringLiteral("Base"), QStringLiteral("StyleCount")).toInt();
    for (int i = 1; i <= count && i <= 1000; ++i) {
        const QString section = QStringLiteral("Style%1").arg(i);
        const QString name = ReadIniString(iniPath, section, QStringLiteral("Name")).left(260);
        const QString path = ReadIniString(iniPath, section, QStringLiteral("Path")).left(260);
        if (!name.isEmpty() && !path.isEmpty())
            styles.append({name, path});
    }
    return styles;
}

QStringList CClipArtPage::StyleFiles(const QString& folder)
{
    QStringList files;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        const QString tail = fi.fileName().right(3).toUpper();
        if (tail == QLatin1String("WMF") || tail == QLatin1String("EMF") || tail == QLatin1String("SVG"))
            files.append(fi.absoluteFilePath());
    }
    return files;
}

QSize CClipArtPage::FittedSize(const QSize& natural)
{
    QRect fitted;
    CDVDImage::CalcZoomRect(QRect(0, 0, 120, 120), natural, fitted, 0);
    return fitted.size();
}

BOOL CClipArtPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    const QString folder = qfu::joinPath(CDVDProject::GetExeFilePath(), QStringLiteral("ArtClip"));
    m_styles = ReadStyles(qfu::joinPath(folder, QStringLiteral("artclip.ini")));
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    for (const Style& s : m_styles)
        m_combo->addItem(LookupDictionary(s.name));
    if (m_combo->count() > 0)
        m_combo->setCurrentIndex(0);
    fillList();
    return TRUE;
}

void CClipArtPage::fillList()
{
    const int i = m_combo->currentIndex();
    if (i < 0 || i >= m_styles.size())
        return;
    m_list->clear();
    const QString folder =
        qfu::joinPath(qfu::joinPath(CDVDProject::GetExeFilePath(), QStringLiteral("ArtClip")), m_styles.at(i).path);
    for (const QString& f : StyleFiles(folder))
        m_list->AddPicture(f);
}

void CClipArtPage::advance()
{
    // Pictures cascade inside the frame: the position is counted from the
    // frame's corner, so a wide canvas does not put them beside the photo.
    m_next += QPoint(20, 20);
    if (m_canvas) {
        const QRect frame = m_canvas->FrameRect();
        if (m_next.x() >= frame.width() - 60)
            m_next.setX(35);
        if (m_next.y() >= frame.height() - 60)
            m_next.setY(35);
    }
}

BOOL CClipArtPage::PlaceItem(int row)
{
    const QString path = m_list->PathAt(row);
    if (path.isEmpty() || !m_canvas)
        return FALSE;
    bool loaded = false;
    const QSize size = FittedSize(naturalSize(path, &loaded));
    if (!loaded)
        return FALSE;
    const QPoint at = m_canvas->Origin() + m_next;
    const BOOL added = m_canvas->AddPicture(path, at.x(), at.y(), size.width(), size.height());
    advance();
    return added;
}

BOOL CClipArtPage::PlaceFile(const QString& path)
{
    if (!m_canvas)
        return FALSE;
    const QString lower = path.toLower();
    QSize natural;
    if (lower.endsWith(QLatin1String(".emf")) || lower.endsWith(QLatin1String(".wmf"))
        || lower.endsWith(QLatin1String(".svg"))) {
        bool loaded = false;
        natural = naturalSize(path, &loaded);
        if (!loaded)
            return FALSE;
    } else if (lower.endsWith(QLatin1String(".bmp")) || lower.endsWith(QLatin1String(".jpg"))
               || lower.endsWith(QLatin1String(".pcx")) || lower.endsWith(QLatin1String(".tif"))
               || lower.endsWith(QLatin1String(".png")) || lower.endsWith(QLatin1String(".jpeg"))
               || lower.endsWith(QLatin1String(".tiff"))) {
        if (!qfu::IsRegularFile(path))
            return FALSE;
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize s = reader.size();
        if (!s.isValid() || !reader.canRead())
            return FALSE;
        natural = QSize(std::max(1, s.width()), std::max(1, s.height()));
    } else {
        return FALSE;
    }
    const QSize size = FittedSize(natural);
    const QPoint at = m_canvas->Origin() + m_next;
    const BOOL added = m_canvas->AddPicture(path, at.x(), at.y(), size.width(), size.height());
    advance();
    return added;
}

BOOL CClipArtPage::DropItem(int row, const QPoint& canvasPoint)
{
    const QString path = m_list->PathAt(row);
    if (path.isEmpty() || !m_canvas)
        return FALSE;
    bool loaded = false;
    const QSize natural = naturalSize(path, &loaded);
    if (!loaded)
        return FALSE;
    QRect fitted;
    CDVDImage::CalcZoomRect(QRect(0, 0, 120, 120), natural, fitted, 1);
    const QPoint at = canvasPoint - QPoint(39, 39);
    return m_canvas->AddPicture(path, at.x() + fitted.left(), at.y() + fitted.top(), fitted.width(),
                                fitted.height());
}

void CClipArtPage::OnMore()
{
    if (!m_canvas)
        return;
    qfu::FileDialogRequest request;
    request.filters = qfu::ParseFileFilters(QString::fromUtf8(kFilter));
    const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(this, request);
    if (answer.accepted && !answer.files.isEmpty())
        PlaceFile(answer.files.first());
}

void CClipArtPage::UpdateIdle()
{
    m_applyAll->setEnabled(m_canvas && m_canvas->GetSelected());
}

bool CClipArtPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_canvas) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasFormat(kMimeType)) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasFormat(kMimeType)) {
                DropItem(e->mimeData()->data(kMimeType).toInt(), e->position().toPoint());
                e->acceptProposedAction();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
