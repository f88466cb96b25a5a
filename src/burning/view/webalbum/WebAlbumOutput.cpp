#include "burning/view/webalbum/WebAlbumOutput.h"

#include "authoring/ui/WebAlbumDlg.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "burning/view/webalbum/BurnOptWebAlbumPage.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/DesktopOpen.h"

#include <QFileInfo>

int RunWebAlbumOutput(CDVDProject& project, QWidget* burnPage, CBurnOptWebAlbumPage* options)
{
    if (options)
        SendMessage(options, WM_COMMIT_WEB_ALBUM_FOLDER);
    CWebAlbumTemplates* templates = GetWebTemplates();
    if (!templates) {
        LogError("No web album templates: the web album cannot be made.");
        return IDCANCEL;
    }
    CWebAlbumDlg dialog(project, *templates, burnPage ? burnPage->window() : nullptr);
    dialog.SetOwner(burnPage);
    return dialog.DoModal();
}

void OpenWebAlbumPage(const QVariant& payload)
{
    const QString path = payload.toString();
    if (!path.isEmpty() && QFileInfo::exists(path))
        qfu::OpenWithDesktop(path);
}
