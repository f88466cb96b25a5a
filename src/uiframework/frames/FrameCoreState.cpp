// The frame core's user and torn-off toolbars, the bars' stored state and
// the window placement.
#include "uiframework/frames/FrameCore.h"

#include "platform/ui/PromptService.h"
#include "uiframework/bars/ToolBarImage.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/DockSiteState.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"

#include <memory>

namespace {
const char* const kIdValue = "ID";
const char* const kStateNameValue = "Name";
const char* const kStateValue = "State";
// A bar of a class of its own: its archive image (empty for a plain toolbar).
const char* const kImageValue = "Image";
// Where the bar was: kPlaceRows, kPlaceFloating (with the floating frame's
// left and top) or the dock bar id of a side of the frame's window.
const char* const kPlaceValue = "Place";
constexpr DWORD kPlaceRows = 0;
constexpr DWORD kPlaceFloating = 1;

QString WorkspacePath()
{
    const CUIFWorkspace* ws = GetActiveWorkspace();
    return ws ? ws->GetRegSectionPath() : QString();
}
} // namespace

// --- user toolbars ---------------------------------------------------------

void CUIFFrameCore::SetUserToolbarRange(UINT first, UINT last)
{
    m_firstUserId = first;
    m_lastUserId = last;
}

UINT CUIFFrameCore::FindFreeUserToolbarId() const
{
    if (m_firstUserId == UINT(-1) || m_lastUserId == UINT(-1) || m_firstUserId > m_lastUserId)
        return 0;
    if (qint64(m_userToolbars.size()) >= qint64(m_lastUserId) - m_firstUserId + 1)
        return 0;
    for (UINT id = m_firstUserId; id <= m_lastUserId; ++id) {
        bool used = false;
        for (const CUIFToolBar* bar : m_userToolbars)
            used = used || bar->GetBarId() == id;
        if (!used)
            return id;
    }
    return 0;
}

BOOL CUIFFrameCore::IsInUserToolbarRange(const QWidget* widget) const
{
    const auto* bar = qobject_cast<const CUIFToolBar*>(widget);
    return bar && m_firstUserId != UINT(-1) && m_lastUserId != UINT(-1) && bar->GetBarId() >= m_firstUserId
           && bar->GetBarId() <= m_lastUserId;
}

CUIFToolBar* CUIFFrameCore::CreateUserToolbar(const QString& name)
{
    const UINT id = FindFreeUserToolbarId();
    if (id == 0) {
        // An unset range has no size to tell: the user hears that this window
        // has no user toolbars, not that some number of them is used up.
        const bool unset = m_firstUserId == UINT(-1) || m_lastUserId == UINT(-1) || m_firstUserId > m_lastUserId;
        const QString text = unset ? UIFString(UIFStringId::UserToolbarsUnavailable)
                                   : UIFString(UIFStringId::UserToolbarsFull).arg(m_lastUserId - m_firstUserId + 1);
        qfu::Prompts().MessageBox(m_frame, text, m_frame->windowTitle(), MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    auto* bar = new CUIFToolBar(nullptr, id);
    bar->setWindowTitle(name);
    m_userToolbars.append(bar);
    m_frame->AddControlBar(bar);
    return bar;
}

BOOL CUIFFrameCore::DeleteUserToolbar(CUIFToolBar* bar)
{
    if (!m_userToolbars.removeOne(bar))
        return FALSE;
    bar->DeleteState(m_profile, -1, UINT(-1));
    m_frame->RemoveControlBar(bar);
    delete bar;
    return TRUE;
}

void CUIFFrameCore::RestoreUserToolbars()
{
    if (m_firstUserId == UINT(-1) || m_lastUserId == UINT(-1) || m_firstUserId > m_lastUserId)
        return;
    for (UINT id = m_firstUserId; id <= m_lastUserId && id != 0; ++id) {
        bool present = false;
        for (const CUIFToolBar* bar : m_userToolbars)
            present = present || bar->GetBarId() == id;
        if (present)
            continue;
        auto* bar = new CUIFToolBar(nullptr, id);
        if (!bar->LoadState(m_profile, -1, UINT(-1)) || bar->GetCount() == 0) {
            delete bar;
            continue;
        }
        m_userToolbars.append(bar);
        m_frame->AddControlBar(bar);
    }
}

BOOL CUIFFrameCore::StoreUserToolbars()
{
    BOOL ok = TRUE;
    for (CUIFToolBar* bar : m_userToolbars)
        ok = bar->SaveState(m_profile, -1, UINT(-1)) && ok;
    return ok;
}

// --- torn-off toolbars -----------------------------------------------------

void CUIFFrameCore::RegisterTornOffBar(CUIFToolBar* bar)
{
    if (!bar || m_tornOff.contains(bar) || m_userToolbars.contains(bar) || bar == m_menuBar)
        return;
    m_tornOff.append(bar);
    // However it came into the list (as it first showed, torn off, restored
    // from the settings) and however it goes, a destroyed bar leaves it:
    // the list hands its bars to whoever asks (the customisation guards
    // them with QPointers, which must never be made from a deleted bar).
    // Only the address is used once the bar is gone.
    QObject::connect(bar, &QObject::destroyed, m_frame, [this, bar] { m_tornOff.removeAll(bar); });
}

void CUIFFrameCore::UnregisterTornOffBar(CUIFToolBar* bar)
{
    m_tornOff.removeAll(bar);
}

QString CUIFFrameCore::TornOffKey(int index)
{
    return WorkspacePath() + QStringLiteral("ControlBars-TearOff-%1").arg(index);
}

void CUIFFrameCore::RestoreTornOffBars()
{
    const QList<CUIFToolBar*> old = std::exchange(m_tornOff, {});
    for (CUIFToolBar* bar : old) {
        // Out of the rows, its dock side or its floating frame first: none
        // of them may keep a bar that is gone.
        m_frame->RemoveControlBar(bar);
        if (auto* side = qobject_cast<CUIFDockBar*>(bar->parentWidget()))
            side->RemoveControlBar(bar);
        if (auto* frame = qobject_cast<CUIFMiniDockFrameWnd*>(bar->parentWidget())) {
            frame->TakeFloatingBar();
            frame->hide();
            frame->deleteLater();
        }
    }
    qDeleteAll(old);
    for (int n = 0;; ++n) {
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, TRUE);
        int id = 0;
        QString name;
        QByteArray state;
        if (!reg || !reg->Open(TornOffKey(n)) || !reg->Read(kIdValue, id) || !reg->Read(kStateNameValue, name)
            || !reg->ReadBinary(kStateValue, state))
            break;
        // The stored bar is its archive image: only button classes the
        // archive lists come back, and bytes that do not read make no bar.
        // A bar of a class of its own comes back from its image object.
        QByteArray imageBytes;
        reg->ReadBinary(kImageValue, imageBytes);
        CUIFToolBar* bar = nullptr;
        if (!imageBytes.isEmpty()) {
            const std::unique_ptr<CUIFToolBarImage> image = CUIFToolBarImage::FromBytes(imageBytes);
            bar = id > 0 && image ? image->CreateBar(UINT(id)) : nullptr;
            if (!bar)
                break;
        } else {
            bar = new CUIFToolBar(nullptr, UINT(id));
            if (id <= 0 || !bar->LoadFromBytes(state) || bar->GetCount() == 0) {
                delete bar;
                break;
            }
        }
        bar->setWindowTitle(name);
        RegisterTornOffBar(bar);
        m_frame->AddControlBar(bar);
        QList<DWORD> place;
        if (reg->Read(kPlaceValue, place) && place.size() == 3)
            PlaceTornOffBar(bar, place[0], QPoint(qint32(place[1]), qint32(place[2])));
    }
}

void CUIFFrameCore::PlaceTornOffBar(CUIFToolBar* bar, DWORD place, QPoint framePos)
{
    // Restored bars come back in the bar rows; one that floated floats again
    // where it was, one docked at a side goes back to that side (whose own
    // state then puts it in its row).
    if (place == kPlaceFloating) {
        m_frame->FloatToolBar(bar, framePos);
        return;
    }
    for (CUIFDockBar* side : CUIFDockBar::SidesOf(m_frame))
        if (DWORD(side->GetDockBarId()) == place) {
            m_frame->DockToolBarOnSide(bar, side);
            return;
        }
}

BOOL CUIFFrameCore::StoreTornOffBars()
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg)
        return FALSE;
    int n = 0;
    for (CUIFToolBar* bar : m_tornOff) {
        CUIFRegistry key(FALSE, FALSE);
        const std::unique_ptr<CUIFToolBarImage> image(bar->CreateStoredImage());
        QList<DWORD> place{kPlaceRows, 0, 0};
        if (const auto* frame = qobject_cast<const CUIFMiniDockFrameWnd*>(bar->parentWidget()))
            place = {kPlaceFloating, DWORD(qint32(frame->x())), DWORD(qint32(frame->y()))};
        else if (const auto* side = qobject_cast<const CUIFDockBar*>(bar->parentWidget()))
            place[0] = DWORD(side->GetDockBarId());
        if (!key.CreateKey(TornOffKey(n)) || !key.Write(kIdValue, int(bar->GetBarId()))
            || !key.Write(kStateNameValue, bar->windowTitle()) || !key.WriteBinary(kStateValue, bar->SaveToBytes())
            || !key.WriteBinary(kImageValue, image ? CUIFToolBarImage::ToBytes(*image) : QByteArray())
            || !key.Write(kPlaceValue, place))
            return FALSE; // what an earlier save left stays readable
        ++n;
    }
    // The keys an earlier, longer list left behind.
    while (reg->DeleteKey(TornOffKey(n), FALSE))
        ++n;
    return TRUE;
}

// --- the bars through the workspace ------------------------------------------

void CUIFFrameCore::LoadBarState()
{
    const QString base = WorkspacePath();
    if (m_menuBar)
        m_menuBar->LoadState(base);
    for (CUIFToolBar* bar : m_frame->GetControlBars())
        if (bar != m_menuBar && !m_userToolbars.contains(bar) && !m_tornOff.contains(bar))
            bar->LoadState(base);
    RestoreUserToolbars();
    RestoreTornOffBars();
    RestoreDockState();
    // The dock sides of the frame's window and the bars floating over it.
    CUIFDockSiteState::Load(m_frame, base);
    RestoreFrameBarState();
    m_frame->LoadFrameSettings();
}

BOOL CUIFFrameCore::SaveBarState()
{
    const QString base = WorkspacePath();
    BOOL ok = TRUE;
    if (m_menuBar)
        ok = m_menuBar->SaveState(base) && ok;
    for (CUIFToolBar* bar : m_frame->GetControlBars())
        if (bar != m_menuBar && !m_userToolbars.contains(bar) && !m_tornOff.contains(bar))
            ok = bar->SaveState(base) && ok;
    ok = StoreUserToolbars() && ok;
    ok = StoreTornOffBars() && ok;
    ok = StoreDockState() && ok;
    ok = CUIFDockSiteState::Save(m_frame, base) && ok;
    ok = StoreFrameBarState() && ok;
    ok = m_frame->SaveFrameSettings() && ok;
    return ok;
}

// --- status and caption bar ----------------------------------------------------

namespace {
const UINT kFrameBarCommands[] = {ID_VIEW_STATUS_BAR, ID_VIEW_CAPTION_BAR};
}

BOOL CUIFFrameCore::StoreFrameBarState()
{
    // Pairs of view command and shown flag, for the bars the frame has.
    QList<DWORD> values;
    for (UINT view : kFrameBarCommands) {
        if (m_frame->HasFrameBar(view))
            values << view << DWORD(m_frame->IsFrameBarVisible(view));
    }
    CUIFRegistry reg(FALSE, FALSE);
    return reg.CreateKey(WorkspacePath() + QStringLiteral("FrameBars")) && reg.Write(QStringLiteral("Bars"), values);
}

BOOL CUIFFrameCore::RestoreFrameBarState()
{
    CUIFRegistry reg(FALSE, TRUE);
    QList<DWORD> values;
    if (!reg.Open(WorkspacePath() + QStringLiteral("FrameBars")) || !reg.Read(QStringLiteral("Bars"), values)
        || values.size() % 2 != 0)
        return FALSE;
    for (int i = 0; i < values.size(); i += 2)
        m_frame->ShowFrameBar(UINT(values[i]), values[i + 1] != 0);
    return TRUE;
}

// --- dock state --------------------------------------------------------------

QList<CUIFBarState> CUIFFrameCore::GetDockState() const
{
    QList<CUIFBarState> state;
    for (CUIFToolBar* bar : m_frame->GetDockedBars())
        state.append({bar->GetBarId(), !bar->isHidden()});
    return state;
}

BOOL CUIFFrameCore::CheckDockState(const QList<CUIFBarState>& state) const
{
    const QList<CUIFToolBar*> docked = m_frame->GetDockedBars();
    for (const CUIFBarState& entry : state) {
        bool found = false;
        for (const CUIFToolBar* bar : docked)
            found = found || bar->GetBarId() == entry.id;
        if (!found)
            return FALSE;
    }
    return TRUE;
}

void CUIFFrameCore::SetDockState(const QList<CUIFBarState>& state)
{
    int at = 0;
    for (const CUIFBarState& entry : state) {
        for (CUIFToolBar* bar : m_frame->GetDockedBars()) {
            if (bar->GetBarId() != entry.id)
                continue;
            m_frame->MoveControlBar(bar, at++);
            bar->setVisible(entry.visible);
            break;
        }
    }
}

BOOL CUIFFrameCore::StoreDockState()
{
    QList<DWORD> values;
    for (const CUIFBarState& entry : GetDockState())
        values << entry.id << DWORD(entry.visible);
    // The bars floated off the rows: id, home row, the floating frame's
    // left and top, shown, and the width the bar wraps at.
    QList<DWORD> floating;
    for (CUIFToolBar* bar : m_frame->GetUndockedBars())
        if (const auto* frame = bar ? qobject_cast<const CUIFMiniDockFrameWnd*>(bar->parentWidget()) : nullptr)
            floating << bar->GetBarId() << DWORD(qint32(CUIFFrameWnd::HomeRow(bar))) << DWORD(qint32(frame->x()))
                     << DWORD(qint32(frame->y())) << DWORD(frame->isHidden() ? 0 : 1) << DWORD(bar->GetWrapWidth());
    CUIFRegistry reg(FALSE, FALSE);
    return reg.CreateKey(WorkspacePath() + QStringLiteral("DockState")) && reg.Write(QStringLiteral("Bars"), values)
           && reg.Write(QStringLiteral("Floating"), floating);
}

void CUIFFrameCore::RestoreFloatingRowBars(CUIFRegistry& reg)
{
    QList<DWORD> values;
    if (!reg.Read(QStringLiteral("Floating"), values) || values.size() % kFloatingValuesPerBar != 0)
        return;
    for (int i = 0; i < values.size(); i += kFloatingValuesPerBar) {
        CUIFToolBar* bar = nullptr;
        for (CUIFToolBar* docked : m_frame->GetDockedBars())
            if (docked->GetBarId() == values[i])
                bar = docked;
        if (!bar)
            continue;
        const QPoint at(qint32(values[i + 2]), qint32(values[i + 3]));
        CUIFDockBar::RememberFloat(bar, at, int(values[i + 5]));
        CUIFMiniDockFrameWnd* frame = m_frame->FloatToolBar(bar, at);
        // Its home row is the stored one, not where it was docked meanwhile.
        CUIFFrameWnd::SetHomeRow(bar, qint32(values[i + 1]));
        if (frame && values[i + 4] == 0)
            frame->StayHidden();
    }
}

BOOL CUIFFrameCore::RestoreDockState(BOOL force)
{
    CUIFRegistry reg(FALSE, TRUE);
    QList<DWORD> values;
    if (!reg.Open(WorkspacePath() + QStringLiteral("DockState")) || !reg.Read(QStringLiteral("Bars"), values)
        || values.size() % 2 != 0)
        return FALSE;
    QList<CUIFBarState> state;
    for (int i = 0; i < values.size(); i += 2)
        state.append({UINT(values[i]), values[i + 1] != 0});
    if (!force && !CheckDockState(state))
        return FALSE;
    SetDockState(state);
    RestoreFloatingRowBars(reg);
    return TRUE;
}

// --- placement -------------------------------------------------------------

void CUIFFrameCore::RestorePlacement()
{
    CUIFWorkspace* ws = GetActiveWorkspace();
    if (!ws)
        return;
    QRect rect;
    int flags = 0, showCmd = SW_SHOWNORMAL;
    if (!ws->ReloadWindowPlacement(rect, flags, showCmd) || !rect.isValid())
        return;
    const QRect work = GetUIFEnvironment().WorkAreaAt(rect.topLeft());
    const QRect meet = rect.intersected(work);
    if (meet.isEmpty())
        return;
    m_frame->setGeometry(QRect(meet.topLeft(), rect.size()));
    if (showCmd == SW_SHOWMAXIMIZED)
        m_frame->setWindowState(m_frame->windowState() | Qt::WindowMaximized);
}

void CUIFFrameCore::OnCloseFrame()
{
    // Torn-off bars the user closed (or whose floating frame they closed)
    // are not kept.
    for (int i = int(m_tornOff.size()) - 1; i >= 0; --i) {
        CUIFToolBar* bar = m_tornOff[i];
        const auto* frame = qobject_cast<const CUIFMiniDockFrameWnd*>(bar->parentWidget());
        if (bar->isHidden() || (frame && frame->isHidden())) {
            m_tornOff.removeAt(i);
            m_frame->RemoveControlBar(bar);
            delete bar;
        }
    }
    CUIFWorkspace* ws = GetActiveWorkspace();
    if (!ws)
        return;
    ws->OnClosingMainFrame(this);
    const int showCmd = m_frame->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    ws->StoreWindowPlacement(m_frame->normalGeometry().isValid() ? m_frame->normalGeometry() : m_frame->geometry(),
                             0, showCmd);
}
