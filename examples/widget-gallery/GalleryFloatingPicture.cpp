#include "GalleryFloatingPicture.h"

#include "GalleryDocking.h"
#include "GalleryStrings.h"
#include "GalleryTabs.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/colour/ColorBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace {
constexpr UINT kColourCommand = 40101;
constexpr UINT kMainToolbar = 0xE801;

// One toolbar floating in a frame of its own, as a picture.
QImage Floating(CUIFToolBar* bar, int wrapWidth)
{
    CUIFMiniDockFrameWnd frame;
    bar->SetWrapWidth(wrapWidth);
    frame.SetFloatingBar(bar);
    bar->UpdateLayout();
    return frame.grab().toImage();
}

QString Tr(const char* en, const char* de)
{
    return QString::fromUtf8(GetGalleryLanguage() == QLatin1String("de") ? de : en);
}

QList<COLORREF> Colours()
{
    QList<COLORREF> colours;
    for (int i = 0; i < 12; ++i)
        colours << RGB((i * 67) % 256, (i * 131) % 256, (i * 29 + 80) % 256);
    return colours;
}
} // namespace

QImage GalleryFloatingBarsPicture(GalleryDockBars* bars, const CUIFMenu& mainMenu)
{
    if (!bars)
        return {};
    QList<QImage> pictures{GalleryMiniFramesPicture(bars)};
    // The Side bars toolbar's copy with labels, two buttons a row.
    QWidget* side = nullptr;
    for (const QList<QWidget*>& row : bars->Dock()->BarRows())
        for (QWidget* bar : row)
            if (auto* toolbar = qobject_cast<CUIFToolBar*>(bar))
                side = toolbar;
    if (auto* original = qobject_cast<CUIFToolBar*>(side)) {
        auto* copy = new CUIFToolBar(nullptr, original->GetBarId());
        copy->setWindowTitle(original->windowTitle());
        for (int i = 0; i < original->GetCount(); ++i)
            copy->InsertButton(*original->GetButton(i));
        for (int i = 0; i < copy->GetCount(); ++i)
            copy->GetButton(i)->showText = TRUE;
        copy->ShowTextLabels(TRUE);
        pictures << Floating(copy, copy->GetButton(0)->rect.width() + 2);
    }
    // The frame's toolbar floated off its row by its gripper.
    if (const auto* frame = qobject_cast<const CUIFFrameWnd*>(bars->window()))
        if (const CUIFToolBar* main = frame->FindControlBar(kMainToolbar)) {
            auto* copy = new CUIFToolBar(nullptr, main->GetBarId());
            copy->setWindowTitle(main->windowTitle());
            for (int i = 0; i < main->GetCount(); ++i)
                copy->InsertButton(*main->GetButton(i));
            pictures << Floating(copy, 32767);
        }
    // The menu that tears off, torn off: its items as text buttons.
    for (const CUIFMenuItem& item : mainMenu.items) {
        if (!item.subMenu || !(item.flags & CUIFMenuItem::MenuBarBreak))
            continue;
        auto* arrange = new CUIFToolBar(nullptr, 0);
        QString title = item.text;
        ParseTearOffTag(title); // a gallery with settings tags the menu
        arrange->setWindowTitle(CUIFToolbarButton::StripMnemonics(title));
        for (const CUIFMenuItem& entry : item.subMenu->items) {
            if (entry.IsSeparator())
                continue;
            auto* button = new CUIFToolbarButton(entry.id, -1, entry.text);
            button->showText = TRUE;
            arrange->InsertButton(button);
        }
        pictures << Floating(arrange, 32767);
        break;
    }
    // A torn-off colour bar floating: its document colours show.
    const CUIFColorBar content(nullptr, Colours(), Colours()[3], Tr("Automatic", "Automatisch"),
                               Tr("More colours...", "Weitere Farben..."), Tr("Document", "Dokument"),
                               {RGB(200, 30, 30)}, 4, 2, 3, RGB(0, 0, 0), kColourCommand, nullptr);
    auto* colours = new CUIFColorBar(content, kColourCommand, nullptr);
    colours->Create(nullptr);
    colours->setWindowTitle(Tr("Text colour", "Textfarbe"));
    pictures << Floating(colours, 32767);

    const int gap = 12;
    int width = 0, height = 0;
    for (const QImage& picture : pictures) {
        width += picture.width() + gap;
        height = std::max(height, picture.height());
    }
    QImage all(width + gap, height + 2 * gap, QImage::Format_RGB32);
    all.fill(QColor(90, 100, 110));
    QPainter p(&all);
    int x = gap;
    for (const QImage& picture : pictures) {
        p.drawImage(QPoint(x, gap), picture);
        x += picture.width() + gap;
    }
    return all;
}
