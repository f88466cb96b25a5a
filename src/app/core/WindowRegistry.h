#pragma once
// The one window the whole process shares: the main window, which a dialog
// outside every view (the About box) asks after. A slot forgets its window
// when the window is destroyed, so a lookup never reaches a window that is
// gone. Views get what they use from their site instead (ViewSite.h; the
// album editor's pages from the editor site, album/media/AlbumEditorSite.h).

#include <QPointer>
#include <QWidget>

class CWindowRegistry {
public:
    virtual ~CWindowRegistry() = default;

    QPointer<QWidget> m_pMainWindow;
};

CWindowRegistry* GetWindowRegistry();
