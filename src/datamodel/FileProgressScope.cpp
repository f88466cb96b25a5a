#include "datamodel/FileProgressScope.h"

#include "datamodel/DVDProject.h"

CProjectFileProgressScope::CProjectFileProgressScope(Callback callback, void* userData)
    : m_previous(CDVDProject::g_m_readwrite_callback)
    , m_previousUserData(CDVDProject::g_m_readwrite_callback_userdata)
{
    CDVDProject::g_m_readwrite_callback = callback;
    CDVDProject::g_m_readwrite_callback_userdata = userData;
}

CProjectFileProgressScope::~CProjectFileProgressScope()
{
    CDVDProject::g_m_readwrite_callback = m_previous;
    CDVDProject::g_m_readwrite_callback_userdata = m_previousUserData;
}
