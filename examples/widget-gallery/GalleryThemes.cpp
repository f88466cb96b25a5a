#include "GalleryThemes.h"

#include "GalleryFrame.h"
#include "GallerySections.h"
#include "GalleryStrings.h"

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/ToolbarMenuButton.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookPropertySheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

constexpr int kLogoWidth = 22;
// Space left free at either end of the logo strip's name.
constexpr int kLogoMargin = 6;

QWidget* SheetPage(GalleryText text, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(GalleryString(text), page);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch(1);
    return page;
}

} // namespace

QWidget* MakeGalleryStyleRow(QWidget* parent, const std::function<void(const QString&)>& report)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(GalleryString(GalleryText::Style), row);
    auto* styles = new QComboBox(row);
    styles->setObjectName(QStringLiteral("styleChoice"));
    styles->addItems(QStyleFactory::keys());
    const int current = styles->findText(QApplication::style()->name(), Qt::MatchFixedString);
    styles->setCurrentIndex(std::max(0, current));
    label->setBuddy(styles);
    layout->addWidget(label);
    layout->addWidget(styles);
    layout->addStretch(1);
    QObject::connect(styles, &QComboBox::textActivated, row, [report](const QString& key) {
        // The framework follows the application's style: the Windows XP
        // look's themed parts redraw with it.
        if (QStyle* style = QStyleFactory::create(key)) {
            QApplication::setStyle(style);
            report(GalleryString(GalleryText::StyleChanged).arg(key));
        }
    });
    return row;
}

void GalleryPopupShowing(CUIFPopupMenu* popup)
{
    // The menus the menu bar drops (not their sub-menus) carry the logo.
    if (popup && !popup->GetParentPopup() && qobject_cast<CUIFMenuBar*>(popup->GetParentToolBar()))
        popup->SetMenuLogo(kLogoWidth, 0);
}

QString GalleryLogoText()
{
    return QStringLiteral("Glennary");
}

std::optional<QFont> GalleryLogoFont(const QFont& base, QSize strip)
{
    // The name runs up the strip between two margins: as large as the strip's
    // width allows, smaller in a short menu, and left out where even the
    // smallest size would be cut.
    constexpr int kSmallest = 7;
    const int room = strip.height() - 2 * kLogoMargin;
    QFont font = base;
    for (int size = std::max(kSmallest, strip.width() - 8); size >= kSmallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(GalleryLogoText()) <= room)
            return font;
    }
    return std::nullopt;
}

void DrawGalleryPopupLogo(QPainter* dc, CUIFPopupMenu* popup, const QRect& strip)
{
    // The selection colour darkening downwards, the program's name upwards.
    const QColor top = UIFColor(theGlobalState.selectionColor);
    QLinearGradient gradient(strip.topLeft(), strip.bottomLeft());
    gradient.setColorAt(0, top.lighter(130));
    gradient.setColorAt(1, top.darker(160));
    dc->save();
    dc->fillRect(strip, gradient);
    if (const std::optional<QFont> font = GalleryLogoFont(theGlobalState.boldFont, strip.size())) {
        dc->setPen(UIFColor(theGlobalState.selectionTextColor));
        dc->setFont(*font);
        dc->translate(strip.left(), strip.bottom());
        dc->rotate(-90);
        dc->drawText(QRect(kLogoMargin, 0, strip.height() - 2 * kLogoMargin, strip.width()),
                     Qt::AlignLeft | Qt::AlignVCenter, GalleryLogoText());
    }
    dc->restore();
    (void)popup;
}

QDialog* MakeGalleryOutlookSheet(QWidget* parent, const std::function<void(const QString&)>& report)
{
    auto* sheet = new CUIFOutlookPropertySheet(GalleryString(GalleryText::OutlookSheetTitle), parent);
    sheet->setObjectName(QStringLiteral("outlookSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QList<QIcon> icons;
    for (SampleImage kind : {SampleImage::Page, SampleImage::Star, SampleImage::Circle, SampleImage::Square,
                             SampleImage::Triangle, SampleImage::Gear})
        icons << QIcon(QPixmap::fromImage(MakeSampleImage(kind)));
    sheet->SetIconsList(icons);
    const struct {
        GalleryText title, text;
    } pages[] = {{GalleryText::SheetGeneral, GalleryText::SheetGeneralText},
                 {GalleryText::SheetAlbum, GalleryText::SheetAlbumText},
                 {GalleryText::SheetMusic, GalleryText::SheetMusicText},
                 {GalleryText::SheetDisc, GalleryText::SheetDiscText},
                 {GalleryText::SheetColours, GalleryText::SheetColoursText},
                 {GalleryText::SheetFonts, GalleryText::SheetFontsText}};
    int icon = 0;
    for (const auto& p : pages)
        sheet->AddPage(SheetPage(p.text, sheet), GalleryString(p.title), icon++);
    QObject::connect(sheet, &CUIFPropertySheet::activePageChanged, sheet, [sheet, report](int index) {
        report(GalleryString(GalleryText::SheetPicked).arg(sheet->GetPageTitle(index)));
    });
    sheet->resize(440, 300);
    return sheet;
}

QImage GalleryThemesScreenshot(QWidget* window, GalleryMenus*)
{
    // The window's File menu (with its logo) over the window's top-left
    // part, and the outlook sheet on its last page beside it.
    auto* frame = dynamic_cast<CUIFFrameWnd*>(window);
    QImage picture = window->grab(QRect(0, 0, std::min(window->width(), 520), std::min(window->height(), 420))).toImage();
    if (frame && frame->GetMenuBar()) {
        GalleryScreen screen(picture, window->mapToGlobal(QPoint(0, 0)));
        CUIFScopedEnvironment scoped(screen);
        if (auto* entry = dynamic_cast<CUIFToolbarMenuButton*>(frame->GetMenuBar()->GetButton(0)))
            entry->OpenPopupMenu();
        QApplication::processEvents();
        DrawOpenMenus(picture, window);
        if (!CUIFPopupMenu::GetOpenMenus().isEmpty())
            CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        QApplication::processEvents();
    }
    QPointer<QDialog> sheet = MakeGalleryOutlookSheet(window, [](const QString&) {});
    sheet->show();
    QApplication::processEvents();
    auto* outlook = static_cast<CUIFOutlookPropertySheet*>(sheet.data());
    outlook->SetActivePage(outlook->GetPage(outlook->GetPageCount() - 1));
    QApplication::processEvents();
    const QImage s = sheet->grab().toImage();
    delete sheet;
    const int gap = 12;
    QImage all(picture.width() + gap + s.width() + gap, std::max(picture.height(), s.height()) + 2 * gap,
               QImage::Format_RGB32);
    all.fill(QColor(90, 100, 110));
    QPainter p(&all);
    p.drawImage(QPoint(0, gap), picture);
    p.drawImage(QPoint(picture.width() + gap, gap), s);
    return all;
}
