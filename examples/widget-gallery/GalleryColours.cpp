#include "GalleryColours.h"

#include "GalleryStrings.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/colour/ColorBar.h"
#include "uiframework/colour/ColorChooserDlg.h"
#include "uiframework/colour/ColorMenuButton.h"
#include "uiframework/colour/ColorPopup.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

enum : UINT { kTextColour = 40101, kColours = 40102 };

// The gallery's colour texts: English, German.
enum Text { Tools, Colours, TextColour, Automatic, MoreColours, DocumentColours, ChosenText, ChosenDialog, TextColourPrompt, UserTools };
const char* const kTexts[][2] = {
    {"&Tools", "E&xtras"},
    {"&Colours...", "&Farben..."},
    {"Text colour", "Textfarbe"},
    {"Automatic", "Automatisch"},
    {"More colours...", "Weitere Farben..."},
    {"Document colours", "Farben im Dokument"},
    {"Text colour: %1", "Textfarbe: %1"},
    {"Colour chosen: %1", "Gewählte Farbe: %1"},
    {"Sets the colour of the text\nText colour", "Legt die Farbe des Textes fest\nTextfarbe"},
    {"&User tools", "&Benutzertools"},
};

QString Translated(int id)
{
    return QString::fromUtf8(kTexts[id][GetGalleryLanguage() == QLatin1String("de") ? 1 : 0]);
}

// The colour button's image: a letter A over the strip that shows the colour.
QImage LetterImage()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192)); // the strip's key colour
    QPainter p(&image);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QRect(0, -1, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
    return image;
}

QString Describe(COLORREF c)
{
    return c == COLORREF(-1) ? Translated(Automatic) : CUIFColorChooserDlg::ColorText(c);
}

} // namespace

GalleryColours::GalleryColours(CUIFToolBar* bar, std::function<void(const QString&)> report, QObject* parent)
    : QObject(parent)
    , m_bar(bar)
    , m_report(std::move(report))
{
    CUIFImageStrip& images = CUIFToolBar::GetImages();
    m_image = images.GetCount();
    images.AddImage(LetterImage());
    // The colours "in the document": a few the gallery pretends to use.
    CUIFColorMenuButton::documentColors = [](UINT) {
        return QList<COLORREF>{RGB(31, 73, 125), RGB(192, 80, 77), RGB(155, 187, 89), RGB(128, 100, 162)};
    };

    m_target.OnCommand(kTextColour, [this] {
        if (CUIFColorMenuButton* b = Button())
            m_report(Translated(ChosenText).arg(Describe(b->GetColor())));
    });
    m_target.OnCommand(kColours, [this] { OpenColourDialog(m_bar->window()); });
}

void GalleryColours::AddButton(CUIFToolBar* bar) const
{
    // The letter is the picture a reset gives back.
    CUIFToolBar::DefaultImages().insert(kTextColour, m_image);
    auto* button = new CUIFColorMenuButton(kTextColour, Translated(TextColour), m_image);
    button->EnableAutomaticButton(Translated(Automatic), RGB(0, 0, 0));
    button->EnableOtherButton(Translated(MoreColours));
    button->EnableDocumentColors(Translated(DocumentColours));
    button->SetColor(RGB(255, 0, 0), FALSE);
    button->tearOff = TRUE; // its popup's caption drags off as a colour bar
    button->rowsDockedHorizontally = 2; // docked in the bar rows: two long rows
    button->columnsDockedVertically = 4; // docked at the left or right side: a narrow column
    bar->InsertSeparator();
    bar->InsertButton(button);
}

GalleryColours::~GalleryColours()
{
    CUIFColorMenuButton::documentColors = nullptr;
}

CUIFColorMenuButton* GalleryColours::Button() const
{
    for (int i = 0; i < m_bar->GetCount(); ++i)
        if (auto* b = dynamic_cast<CUIFColorMenuButton*>(m_bar->GetButton(i)))
            return b;
    return nullptr;
}

void GalleryColours::AttachToFrame(CUIFFrameWnd& frame)
{
    // The status bar shows the colour command's prompt while the mouse is
    // over a colour bar (the popup's, or a torn-off one); other commands
    // keep whatever prompt the frame had.
    frame.commandPrompt = [previous = frame.commandPrompt](UINT id) {
        if (id == kTextColour)
            return Translated(TextColourPrompt);
        return previous ? previous(id) : QString();
    };
}

void GalleryColours::AddToolsMenu(CUIFMenu& menu)
{
    CUIFMenu& tools = menu.AddSubMenu(Translated(Tools));
    tools.AddCommand(kColours, Translated(Colours));
    // The user's tools (the customisation sheet's Tools page) take the
    // place of this item when the menu opens.
    if (const CUIFUserToolsManager* userTools = GetUserToolsManager()) {
        tools.AddCommand(userTools->placeholderCommand, Translated(UserTools));
        // A tool the user added shows at once, not behind the personalised
        // menus' show-all item.
        for (UINT id = userTools->firstCommand; id <= userTools->lastCommand; ++id)
            GetToolbarOptions().basicCommands << id;
    }
    // Always shown: the personalised menus left only the show-all item in Tools.
    if (QList<UINT>& basic = GetToolbarOptions().basicCommands; !basic.contains(kColours))
        basic << kColours;
}

void GalleryColours::OpenColourDialog(QWidget* parent)
{
    CUIFColorMenuButton* b = Button();
    const COLORREF start = b && b->GetColor() != COLORREF(-1) ? b->GetColor() : RGB(0, 0, 0);
    auto* dialog = new CUIFColorChooserDlg(start, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The dialog's colour becomes the text colour everywhere.
        if (CUIFColorMenuButton* button = Button())
            button->SetColor(dialog->GetColor(), TRUE);
        m_report(Translated(ChosenDialog).arg(CUIFColorChooserDlg::ColorText(dialog->GetColor())));
    });
    dialog->open();
}

QImage GalleryColours::Screenshot(QWidget* window)
{
    QImage main = window->grab().toImage();
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    if (CUIFColorMenuButton* b = Button(); b && b->OpenPopupMenu()) {
        QApplication::processEvents();
        QPainter over(&main);
        for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
            over.drawImage(popup->pos() - origin, popup->grab().toImage());
        over.end();
        if (!CUIFPopupMenu::GetOpenMenus().isEmpty())
            CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        QApplication::processEvents();
    }
    CUIFColorChooserDlg dialog(RGB(192, 80, 77), window);
    dialog.SetNewColor(RGB(155, 187, 89));
    dialog.show();
    dialog.adjustSize();
    QApplication::processEvents();
    const QImage standard = dialog.grab().toImage();
    dialog.GetSheet()->setCurrentIndex(1);
    QApplication::processEvents();
    const QImage custom = dialog.grab().toImage();
    dialog.hide();

    // The part of the window with the toolbar and the popup, the dialog's pages beside it.
    const int gap = 12;
    const int top = std::min(main.height(), 360);
    QImage all(main.width() + gap + standard.width() + gap,
               std::max(top, standard.height() + gap + custom.height()) + 2 * gap, QImage::Format_RGB32);
    all.fill(QColor(90, 100, 110));
    QPainter p(&all);
    p.drawImage(QPoint(0, gap), main, QRect(0, 0, main.width(), top));
    p.drawImage(QPoint(main.width() + gap, gap), standard);
    p.drawImage(QPoint(main.width() + gap, gap + standard.height() + gap), custom);
    return all;
}

int RunGalleryColourTearOffTest(QApplication& app, CUIFFrameWnd& window)
{
    CUIFColorMenuButton* button = nullptr;
    for (CUIFToolBar* bar : window.GetControlBars())
        for (int i = 0; i < bar->GetCount() && !button; ++i)
            button = dynamic_cast<CUIFColorMenuButton*>(bar->GetButton(i));
    if (!button || !button->GetParentBar())
        return 2;
    window.move(0, 0);
    window.show();
    window.activateWindow();
    // Tells where the drop arrow is, then the popup's tear-off caption and a
    // point on the bar rows once the popup is open, then the docked bar.
    enum { Arrow, Caption, Docked } stage = Arrow;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed())
            return;
        if (stage == Arrow) {
            const QPoint a = button->GetParentBar()->mapToGlobal(button->ArrowRect().center());
            std::printf("ARROW %d %d\n", a.x(), a.y());
            stage = Caption;
        } else if (stage == Caption) {
            CUIFPopupMenu* popup = button->GetPopupMenu();
            if (!popup || !popup->isVisible() || popup->TearOffRect().isNull())
                return;
            const QPoint c = popup->mapToGlobal(popup->TearOffRect().center());
            const QPoint rows = window.mapToGlobal(QPoint(window.width() / 2, window.ClientAreaRect().top() + 4));
            std::printf("CAPTION %d %d %d %d\n", c.x(), c.y(), rows.x(), rows.y());
            // On the window's left dock side, below the bar rows' drop zone and
            // above the middle of its first bar: the bar joins their column first.
            for (CUIFDockBar* side : window.findChildren<CUIFDockBar*>())
                if (side->GetDockBarId() == AFX_IDW_DOCKBAR_LEFT && side->window() == &window) {
                    const QPoint s = side->mapToGlobal(QPoint(side->width() / 2, CUIFColorBar::kDockZone + 16));
                    std::printf("SIDE %d %d\n", s.x(), s.y());
                }
            stage = Docked;
        } else {
            for (CUIFToolBar* bar : window.GetControlBars())
                if (auto* colours = qobject_cast<CUIFColorBar*>(bar);
                    colours && colours->IsTornOff() && !colours->CUIFToolBar::IsFloating()) {
                    const CUIFDockBar* side = colours->DockSide();
                    const char* where = !side                                             ? "top"
                                        : side->GetDockBarId() == AFX_IDW_DOCKBAR_LEFT   ? "left"
                                        : side->GetDockBarId() == AFX_IDW_DOCKBAR_RIGHT  ? "right"
                                        : side->GetDockBarId() == AFX_IDW_DOCKBAR_BOTTOM ? "bottom"
                                                                                         : "top";
                    std::printf("DOCKED %u %d %s\n", colours->GetBarId(), int(colours->IsFloating()), where);
                    std::fflush(stdout);
                    poll.stop();
                    QTimer::singleShot(0, &app, [&app] { app.exit(0); });
                    return;
                }
        }
        std::fflush(stdout);
    });
    poll.start(20);
    return app.exec();
}
