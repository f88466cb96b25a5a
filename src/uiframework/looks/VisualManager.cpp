#include "uiframework/foundation/VisualManager.h"

#include "platform/log/Log.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/GlobalState.h"

#include <QApplication>
#include <QWidget>

UIF_IMPLEMENT_DYNCREATE(CUIFVisualManager, CUIFObject)

CUIFVisualManager* CUIFVisualManager::current = nullptr;
const CUIFRuntimeClass* CUIFVisualManager::defaultClass = nullptr;

CUIFVisualManager::CUIFVisualManager(BOOL bTemporary)
    : temporary(bTemporary)
{
    UseClassicTasksPaneMetrics();
    if (!temporary && !current)
        current = this;
    if (!temporary) {
        theGlobalState.EnsureInitialised();
        theGlobalState.ReloadSystemColors();
    }
}

CUIFVisualManager::~CUIFVisualManager()
{
    // Only the current manager may clear the slot: a second, non-current
    // manager going away must not orphan the one that is still in use.
    if (!temporary && current == this)
        current = nullptr;
}

CUIFVisualManager* CUIFVisualManager::GetActiveManager()
{
    if (current)
        return current;

    CUIFVisualManager* made = nullptr;
    if (defaultClass) {
        CUIFObject* obj = defaultClass->CreateObject();
        made = dynamic_cast<CUIFVisualManager*>(obj);
        if (!made) {
            // Every drawing path relies on a manager: fall back to the classic
            // look rather than return nothing.
            LogError("Visual manager class %s cannot be created; using the classic look.",
                     defaultClass->m_lpszClassName);
            delete obj;
        }
    }
    if (!made)
        made = new CUIFVisualManager(FALSE);

    current = made;
    made->autoDelete = TRUE;
    made->OnUpdateSystemColors();
    return made;
}

void CUIFVisualManager::SetDefaultManager(const CUIFRuntimeClass* pRTI)
{
    if (pRTI && !pRTI->IsDerivedFrom(UIF_RUNTIME_CLASS(CUIFVisualManager)))
        return;

    defaultClass = pRTI;
    delete current; // whatever its origin: the old look must not survive the switch
    current = nullptr;
    theGlobalState.ReloadSystemColors();
    RedrawAll();
}

void CUIFVisualManager::DestroyAutoManager(BOOL bAutoOnly)
{
    if (!current || (bAutoOnly && !current->autoDelete))
        return;
    delete current;
    current = nullptr;
}

void CUIFVisualManager::RedrawAll()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // A look may size buttons differently (its extra button border), and a
    // tasks pane spaces its groups by the look: the bars lay themselves out
    // again. Popup menus keep their layout.
    for (CUIFToolBar* bar : CUIFToolBar::GetAllToolbars())
        if (!bar->IsMenuMode())
            bar->OnChangeVisualManager();
    // Every widget, not only the top-level windows: a window's repaint does
    // not reach the widgets inside a scroll area's viewport, which kept the
    // old look until something else repainted them.
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible())
            w->update();
}

void CUIFVisualManager::OnDesktopChanged()
{
    if (current)
        current->OnUpdateSystemColors();
    RedrawAll();
}

void CUIFVisualManager::UseClassicTasksPaneMetrics()
{
    tasksPaneMarginV = 12;
    tasksPaneMarginH = 12;
    tasksGroupSpacing = 15;
    tasksCaptionMinHeight = 25;
    tasksCaptionTextOffsetH = 13;
    tasksCaptionTextOffsetV = 7;
    tasksTaskOffsetH = 12;
    tasksIconTextGap = 5;
    tasksTaskSpacing = 4;
    tasksActiveCaptions = TRUE;
}

void CUIFVisualManager::OnUpdateSystemColors() {}

BOOL CUIFVisualManager::IsWinXPThemeOpen()
{
    return FALSE;
}
