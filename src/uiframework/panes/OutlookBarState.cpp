// The outlook bar's background image and its stored state.
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/panes/OutlookBar.h"

namespace {
const QString kPagesValue = QStringLiteral("Pages");
// How many page buttons the lower stack shows (the rest are on the small
// toolbar): the user sets it with the chevron or the splitter.
const QString kPageButtonsValue = QStringLiteral("PageButtons");
} // namespace

// --- the background image ----------------------------------------------------

void CUIFOutlookBar::SetBackgroundBitmap(const QImage& image)
{
    m_backImageHighColor = FALSE;
    m_backImageSource.clear();
    m_backImage.Clear();
    if (!image.isNull()) {
        m_backImage.SetImageSize(image.size());
        m_backImage.AddImage(image);
        m_backImageHighColor = GetUIFEnvironment().ColorDepth() > 8;
    }
    update();
}

void CUIFOutlookBar::SetBackgroundImage(const QString& source)
{
    if (source == m_backImageSource)
        return;
    QImage image;
    if (!source.isEmpty())
        image.load(source); // a failed load leaves no background image
    SetBackgroundBitmap(image);
    if (!image.isNull())
        m_backImageSource = source;
}

// --- the stored state ---------------------------------------------------------

BOOL CUIFOutlookBar::SaveState(const QString& profile, int index, UINT extraId)
{
    if (!CUIFToolBar::SaveState(profile, index, extraId))
        return FALSE;
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    return reg && reg->CreateKey(StateKey(profile, index == -1 ? int(GetBarId()) : index, extraId)) &&
           reg->WriteObjectList(kPagesValue, m_pageList) && reg->Write(kPageButtonsValue, m_visiblePageButtons);
}

BOOL CUIFOutlookBar::LoadState(const QString& profile, int index, UINT extraId)
{
    EndRename(FALSE);
    const BOOL ok = CUIFToolBar::LoadState(profile, index, extraId);
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    QList<CUIFOutlookBarPage*> stored;
    const bool open = reg && reg->Open(StateKey(profile, index == -1 ? int(GetBarId()) : index, extraId));
    if (open && reg->ReadObjectList(kPagesValue, stored, UIF_RUNTIME_CLASS(CUIFOutlookBarPage)))
        for (const CUIFOutlookBarPage* page : stored)
            RenamePage(page->id, page->name);
    qDeleteAll(stored);
    int pageButtons = -1;
    if (open && reg->Read(kPageButtonsValue, pageButtons) && pageButtons >= 0)
        SetVisiblePageButtons(pageButtons);
    // Buttons of every page came back: only the active page's show.
    m_scrollOffset = 0;
    m_firstVisibleButton = 0;
    ArrangeButtons();
    update();
    return ok;
}
