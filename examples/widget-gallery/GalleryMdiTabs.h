#pragma once
// The MDI window's Window > "MDI tabs" command: shows the children as a strip
// of tabs below them, or not (checked while they show).

#include <QString>

#include <functional>

class CUIFMDIFrameWnd;

constexpr unsigned kGalleryMdiTabsCommand = 40112;
QString GalleryMdiTabsEntry();
void AddGalleryMdiTabs(CUIFMDIFrameWnd& frame, std::function<void(const QString&)> report);
