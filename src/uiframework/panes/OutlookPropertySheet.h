#pragma once
// The property sheet in its outlook look: the pages are chosen with an
// outlook bar at the left, one shortcut per page (the page's icon and
// title), instead of the page tree. The active page's shortcut is checked
// and, once the sheet shows and whenever the active page changes, scrolled
// into the bar's pages area (the sheet posts itself kMsgShowPageButton).

#include "uiframework/frames/PropertySheet.h"

#include <QEvent>

class CUIFOutlookBar;

class CUIFOutlookPropertySheet : public CUIFPropertySheet {
    Q_OBJECT
public:
    // The message (a posted event of type QEvent::User + this) that checks
    // the remembered page's shortcut and scrolls it into view.
    static constexpr int kMsgShowPageButton = 0x7E9;
    static constexpr QEvent::Type kShowPageButtonEvent = QEvent::Type(QEvent::User + kMsgShowPageButton);
    // The shortcuts' commands: kFirstPageCommand + the page's index.
    static constexpr UINT kFirstPageCommand = 0xE900;

    explicit CUIFOutlookPropertySheet(const QString& caption, QWidget* parent = nullptr);

    CUIFOutlookBar* GetOutlookBar() const { return m_bar; }
    // Adds a page with its shortcut on the bar.
    void AddPage(QWidget* page, const QString& title, int icon = -1);
    // The page index the next kMsgShowPageButton acts on (-1: none).
    int GetRememberedPage() const { return m_rememberedPage; }
    // Checks the remembered page's shortcut and scrolls it into view (what
    // kMsgShowPageButton does); FALSE when there is nothing to do.
    BOOL ShowPageButton();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnPageChanged(int index);

    CUIFOutlookBar* m_bar;
    int m_rememberedPage = -1;
};
