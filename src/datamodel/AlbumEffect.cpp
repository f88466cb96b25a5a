// The data part of the album effect. The frame operations (ParseAlbumTheme,
// Init, Start/Get/Stop of title, theme and credits, AddEffect) are the effect
// renderer's and are defined with it.

#include "datamodel/AlbumEffect.h"

#include "datamodel/PanZoomParams.h"

CAlbumEffect::CAlbumEffect()
{
    SetDefaultRecord(m_title);
    SetDefaultRecord(m_credit);
}

CAlbumEffect::CAlbumEffect(const CAlbumEffect& other) = default;
CAlbumEffect& CAlbumEffect::operator=(const CAlbumEffect& other) = default;
CAlbumEffect::~CAlbumEffect() = default;

BOOL CAlbumEffect::HasTitleEffect() const
{
    return (m_title.bEnabled && m_title.nDuration > 0) ? TRUE : FALSE;
}

BOOL CAlbumEffect::HasCreditEffect() const
{
    return (m_credit.bEnabled && m_credit.nDuration > 0) ? TRUE : FALSE;
}

int CAlbumEffect::GetTitleDuration() const
{
    return HasTitleEffect() ? m_title.nDuration : 0;
}

int CAlbumEffect::GetCreditDuration() const
{
    return HasCreditEffect() ? m_credit.nDuration : 0;
}

void CAlbumEffect::SetDefaultText(const QString& albumName, const QString& programName,
                                  const QString& webAddress)
{
    m_albumName = albumName;
    m_programName = programName;
    m_webAddress = webAddress;
}

void CAlbumEffect::SetDefaultRecord(TITLE_EFFECT_RECORD& record)
{
    ZeroRecord(record);
    record.bEnabled = 0;
    record.clrFont = RGB(255, 255, 255);
    record.clrBackground = RGB(0, 0, 0);
    record.nFontSize = 36;
    record.nDuration = 5;
}

// --- pan-and-zoom records (kept here with the other small record code) ----

_tagPanZoomWorkParamEx::_tagPanZoomWorkParamEx()
    : cbSize(sizeof(_tagPanZoomWorkParamEx)), nFlag1(0), nFlag2(0), nFlag3(0), nWidth(0), nHeight(0),
      nSteps(120), clrBackground(0), nPresetIndex(-1), nReserved(0), pSource(nullptr),
      nReserved2{0, 0}
{
}

BOOL _tagPhotoPanZoomSaveParam::ConvertDataToPanZoomExWorkParam(_tagPanZoomWorkParamEx& work,
                                                                const _tagPhotoPanZoomSaveParam& saved)
{
    work.start = saved.start;
    work.end = saved.end;
    work.nPresetIndex = -1;
    return TRUE;
}

BOOL _tagPhotoPanZoomSaveParam::ConvertDataFromPanZoomExWorkParam(_tagPhotoPanZoomSaveParam& saved,
                                                                  const _tagPanZoomWorkParamEx& work)
{
    saved.start = work.start;
    saved.end = work.end;
    return TRUE;
}
