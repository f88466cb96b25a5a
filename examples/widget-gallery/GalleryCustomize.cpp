#include "GalleryCustomize.h"

#include "platform/registry/RegistryStore.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/frames/FrameWnd.h"

#include <QApplication>
#include <QPainter>
#include <QStandardPaths>
#include <QTabWidget>

namespace {
QString Tr(const char* en, const char* de)
{
    return QString::fromUtf8(GetUIFLanguage() == QLatin1String("de") ? de : en);
}
} // namespace

CUIFToolbarCustomize* OpenGalleryCustomize(CUIFFrameWnd& frame, const std::function<void(const QString&)>& report)
{
    if (CUIFToolbarCustomize* open = CUIFToolbarCustomize::Current()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* sheet = new CUIFToolbarCustomize(&frame, TRUE,
                                           UIFCUSTOMIZE_TEXT_LABELS | UIFCUSTOMIZE_MENU_ANIMATIONS | UIFCUSTOMIZE_MENU_SHADOWS);
    QObject::connect(sheet, &CUIFToolbarCustomize::customizeModeChanged, &frame, [report](BOOL on) {
        if (report)
            report(on ? Tr("Customising: drag buttons on the bars, close the sheet to end",
                           "Anpassen: Schaltflächen auf den Leisten ziehen, Fenster schließen zum Beenden")
                      : Tr("Customising ended", "Anpassen beendet"));
    });
    if (!sheet->Create()) {
        delete sheet;
        return nullptr;
    }
    sheet->resize(sheet->sizeHint().expandedTo(QSize(420, 360)));
    return sheet;
}

QImage GalleryCustomizeScreenshot(CUIFFrameWnd& frame)
{
    CUIFToolbarCustomize* sheet = OpenGalleryCustomize(frame, nullptr);
    if (!sheet)
        return QImage();
    QApplication::processEvents();
    const QImage main = frame.grab().toImage();
    // Every page of the sheet, one below the other.
    QList<QImage> pages;
    for (int i = 0; i < sheet->Pages()->count(); ++i) {
        sheet->Pages()->setCurrentIndex(i);
        QApplication::processEvents();
        pages.append(sheet->grab().toImage());
    }
    sheet->OnClose();
    QApplication::processEvents();
    const int gap = 12;
    int width = 0, height = 0;
    for (const QImage& page : pages) {
        width = std::max(width, page.width());
        height += page.height() + gap;
    }
    QImage all(main.width() + gap + width + gap, std::max(main.height(), height) + 2 * gap, QImage::Format_RGB32);
    all.fill(QColor(90, 100, 110));
    QPainter p(&all);
    p.drawImage(QPoint(0, gap), main);
    int y = gap;
    for (const QImage& page : pages) {
        p.drawImage(QPoint(main.width() + gap, y), page);
        y += page.height() + gap;
    }
    return all;
}

namespace {
// User toolbars of the gallery take these ids.
constexpr UINT kFirstUserToolbar = 0xE900, kLastUserToolbar = 0xE90F;
} // namespace

struct GallerySettings::Parts {
    qfu::RegistryStore store{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/glennary-widget-gallery")};
    CUIFWorkspace workspace;
};

GallerySettings::GallerySettings() : m_parts(std::make_unique<Parts>())
{
    CUIFRegistry::SetStore(&m_parts->store);
}

GallerySettings::~GallerySettings()
{
    CUIFRegistry::SetStore(nullptr);
}

void GallerySettings::Restore(CUIFFrameWnd& frame, const QString& section)
{
    frame.Core().SetUserToolbarRange(kFirstUserToolbar, kLastUserToolbar);
    m_parts->workspace.LoadState(section, &frame.Core());
}
