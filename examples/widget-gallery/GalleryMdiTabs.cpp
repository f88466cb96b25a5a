#include "GalleryMdiTabs.h"

#include "GalleryStrings.h"

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/frames/MDIFrameWnd.h"

namespace {

QString Text(const char* en, const char* de)
{
    return QString::fromUtf8(GetGalleryLanguage() == QLatin1String("de") ? de : en);
}

} // namespace

QString GalleryMdiTabsEntry()
{
    return Text("&MDI tabs", "&MDI-Registerkarten");
}

void AddGalleryMdiTabs(CUIFMDIFrameWnd& frame, std::function<void(const QString&)> report)
{
    // Always in view in the personalised menus.
    GetToolbarOptions().basicCommands << kGalleryMdiTabsCommand;
    frame.FrameCommands().OnCommand(kGalleryMdiTabsCommand, [&frame, report] {
        frame.EnableMDITabs(!frame.AreMDITabs());
        report(frame.AreMDITabs() ? Text("MDI tabs shown", "MDI-Registerkarten eingeblendet")
                                  : Text("MDI tabs hidden", "MDI-Registerkarten ausgeblendet"));
    });
    frame.FrameCommands().OnUpdate(kGalleryMdiTabsCommand,
                                   [&frame](CUIFCommandState& s) { s.checked = frame.AreMDITabs(); });
}
