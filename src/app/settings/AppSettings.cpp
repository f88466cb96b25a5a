#include "app/settings/AppSettings.h"

#include "app/core/Helpers.h"
#include "app/settings/ARRegistry.h"
#include "platform/core/Paths.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/pellary/PanZoom.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cstring>

namespace {

// Opens the section for writing, creating it when missing.
CARRegistry* openForWrite(CARRegistryHolder& holder, const QString& key)
{
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg->Open(key)) {
        reg->CreateKey(key);
        reg->Close();
        if (!reg->Open(key))
            return nullptr;
    }
    return reg;
}

// Opens the section for reading; null when it does not exist.
CARRegistry* openForRead(CARRegistryHolder& holder, const QString& key)
{
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    return reg->Open(key) ? reg : nullptr;
}

const QString kTransition = QStringLiteral("Transition");
const QString kGeneral = QStringLiteral("General");
const QString kSettings = QStringLiteral("Settings");
const QString kTextFont = QStringLiteral("TextFont");
const QString kSubtitleFont = QStringLiteral("SubtitleFont");
const QString kRecorder = QStringLiteral("Recorder");
const QString kOutputProfile = QStringLiteral("AVOutputProfile");

} // namespace

QString GetDefaultMusicFile()
{
    return qfu::joinPath(GetExeFolder(), QStringLiteral("music/default.mp3"));
}

QStringList FilterUsableMusic(const QStringList& files)
{
    QStringList kept;
    for (const QString& f : files)
        if (CDVDProject::IsMusicFileSizeAccepted(f))
            kept << f;
    return kept;
}

// ---------------------------------------------------------------- Transition

CTransitionSettings::CTransitionSettings()
{
    m_arrBackgroundMusic << GetDefaultMusicFile();
    TakeAlbumDefaults();
}

void CTransitionSettings::TakeAlbumDefaults()
{
    // The defaults of a new album are the data model's.
    CDVDProject scratch;
    CDVDAlbumImage album(&scratch);
    m_dwDurationOne = DWORD(album.Get_nOneDuration(-1));
    m_dwDurationTwo = DWORD(album.Get_nTwoDuration(-1));
    m_dwBackgroundColor = album.Get_clrBackground();
    m_dwDurationType = album.Get_dwTransDurationType();
    m_bAutoPanZoom = album.Get_bAutoPanZoom();
    m_bMusicFadeInOut = album.Get_bMusicFadeInOut();
}

BOOL CTransitionSettings::Load()
{
    TakeAlbumDefaults();
    QStringList scratch;
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForRead(holder, kTransition)) {
        const DWORD one = m_dwDurationOne, two = m_dwDurationTwo;
        const DWORD colour = m_dwBackgroundColor, type = m_dwDurationType;
        const int pz = m_bAutoPanZoom, fade = m_bMusicFadeInOut;
        reg->Read(QStringLiteral("DurationOne"), m_dwDurationOne, one);
        reg->Read(QStringLiteral("DurationTwo"), m_dwDurationTwo, two);
        reg->Read(QStringLiteral("BackgroundColor"), m_dwBackgroundColor, colour);
        reg->Read(QStringLiteral("DurationType"), m_dwDurationType, type);
        reg->Read(QStringLiteral("AutoPanZoom"), m_bAutoPanZoom, pz);
        reg->Read(QStringLiteral("MusicFadeInOut"), m_bMusicFadeInOut, fade);
        reg->Read(QStringLiteral("MusicRandOrder"), m_bMusicRandOrder, 1);
        reg->Read(QStringLiteral("ShowTooltips"), m_bShowTooltips, 1);
        reg->Read(QStringLiteral("EmptySubsetIsValid"), m_bEmptySubsetIsValid, 0);
        reg->Read(QStringLiteral("ShowTransSubsetInList"), m_bShowTransSubsetInList, 0);
        reg->Read(QStringLiteral("ContinueAfterPanZoom"), m_bContinueAfterPanZoom, 1);
        reg->Read(QStringLiteral("BackgroundMusic"), scratch);
        if (scratch.isEmpty())
            scratch << GetDefaultMusicFile();
        m_arrTransitionName.clear();
        reg->Read(QStringLiteral("TransitionName"), m_arrTransitionName);
    } else {
        scratch = QStringList{GetDefaultMusicFile()};
        m_arrBackgroundMusic = scratch;
        Save();
    }
    m_arrBackgroundMusic = FilterUsableMusic(scratch);
    return TRUE;
}

BOOL CTransitionSettings::Save()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kTransition)) {
        reg->Write(QStringLiteral("TransitionName"), m_arrTransitionName);
        reg->Write(QStringLiteral("BackgroundMusic"), m_arrBackgroundMusic);
        reg->Write(QStringLiteral("DurationOne"), m_dwDurationOne);
        reg->Write(QStringLiteral("DurationTwo"), m_dwDurationTwo);
        reg->Write(QStringLiteral("BackgroundColor"), m_dwBackgroundColor);
        reg->Write(QStringLiteral("DurationType"), m_dwDurationType);
        reg->Write(QStringLiteral("AutoPanZoom"), m_bAutoPanZoom);
        reg->Write(QStringLiteral("MusicFadeInOut"), m_bMusicFadeInOut);
        reg->Write(QStringLiteral("MusicRandOrder"), m_bMusicRandOrder);
        reg->Write(QStringLiteral("ShowTooltips"), m_bShowTooltips);
        reg->Write(QStringLiteral("EmptySubsetIsValid"), m_bEmptySubsetIsValid);
        reg->Write(QStringLiteral("ShowTransSubsetInList"), m_bShowTransSubsetInList);
        reg->Write(QStringLiteral("ContinueAfterPanZoom"), m_bContinueAfterPanZoom);
    }
    return TRUE;
}

BOOL CTransitionSettings::SaveSubset()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kTransition)) {
        reg->Write(QStringLiteral("TransitionName"), m_arrTransitionName);
        reg->Write(QStringLiteral("EmptySubsetIsValid"), m_bEmptySubsetIsValid);
    }
    return TRUE;
}

BOOL CTransitionSettings::SaveShowTooltips()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kTransition))
        reg->Write(QStringLiteral("ShowTooltips"), m_bShowTooltips);
    return TRUE;
}

BOOL CTransitionSettings::SaveSubsetInList()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kTransition))
        reg->Write(QStringLiteral("ShowTransSubsetInList"), m_bShowTransSubsetInList);
    return TRUE;
}

void CTransitionSettings::ApplyToAlbum(CDVDAlbumImage* album)
{
    if (!album)
        return;
    album->Set_nOneDuration(-1, int(m_dwDurationOne));
    album->Set_nTwoDuration(-1, int(m_dwDurationTwo));
    album->Set_clrBackground(m_dwBackgroundColor);
    album->Set_dwTransDurationType(m_dwDurationType);
    album->Set_bAutoPanZoom(m_bAutoPanZoom);
    album->Set_bMusicFadeInOut(m_bMusicFadeInOut);
    if (m_arrBackgroundMusic.isEmpty())
        m_arrBackgroundMusic << GetDefaultMusicFile();
    QStringList music = m_arrBackgroundMusic;
    if (m_bMusicRandOrder) {
        QStringList shuffled;
        while (!music.isEmpty())
            shuffled << music.takeAt(int(QRandomGenerator::global()->bounded(int(music.size()))));
        music = shuffled;
    }
    for (const QString& file : music)
        album->AddBackgroundMusic(file);
}

void CTransitionSettings::ValidateSubset()
{
    const bool hadNames = !m_arrTransitionName.isEmpty();
    QStringList known;
    for (const QString& name : m_arrTransitionName)
        if (CDVDImage::GetTransID(name, 1) != -1)
            known << name;
    m_arrTransitionName = known;
    if (hadNames && known.isEmpty())
        m_bEmptySubsetIsValid = 0;
}

// ---------------------------------------------------------------- General

QString CGeneralSettings::DefaultTempFolder()
{
    // Work files are large and disposable: they belong in the user's cache
    // folder rather than among the documents.
    return qfu::defaultTempBaseDir();
}

CGeneralSettings::CGeneralSettings()
    : m_strTempFolder(DefaultTempFolder())
{
    // The TV and photo choices default to those of a new project.
    CDVDProject scratch;
    SetTvBlock(TvBlockOf(*scratch.GetOptionsData()));
    m_arrMenuBkMusic << GetDefaultMusicFile();
}

void CGeneralSettings::SetTvBlock(const TvSettingsBlock& b)
{
    m_bPAL = b.bPAL;
    m_bCropEnable = b.bCropEnable;
    m_nCropRatio = b.nCropRatio;
    m_nCorrection = b.nCorrection;
    m_bAntiFlick = b.bAntiFlicker;
    m_nPhotoScaleMode = b.nPhotoScaleMode;
}

namespace {

// A temporary folder must be writable and on a file system that stays: not a
// read-only medium such as a disc.
bool isUsableTempFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    QString probe = folder;
    while (!QDir(probe).exists() && probe.contains(QLatin1Char('/'))) {
        probe = probe.left(probe.lastIndexOf(QLatin1Char('/')));
        if (probe.isEmpty())
            probe = QStringLiteral("/");
        if (probe == QLatin1String("/"))
            break;
    }
    QStorageInfo info(probe);
    if (!info.isValid() || !info.isReady() || info.isReadOnly())
        return false;
    const QByteArray fs = info.fileSystemType();
    return fs != "iso9660" && fs != "udf";
}

} // namespace

BOOL CGeneralSettings::Load()
{
    *this = CGeneralSettings();
    QStringList scratch;
    bool haveMusic = false;
    {
        CARRegistryHolder holder;
        if (CARRegistry* reg = openForRead(holder, kGeneral)) {
            reg->Read(QStringLiteral("TempFolder"), m_strTempFolder, DefaultTempFolder());
            const CGeneralSettings d;
            reg->Read(QStringLiteral("PlaybackMode"), m_nPlaybackMode, d.m_nPlaybackMode);
            reg->Read(QStringLiteral("UseDVDMenu"), m_bUseDVDMenu, d.m_bUseDVDMenu);
            reg->Read(QStringLiteral("PlaySlideshowAfterPlayingMenu"), m_bPlaySlideshowAfterPlayingMenu,
                      d.m_bPlaySlideshowAfterPlayingMenu);
            reg->Read(QStringLiteral("TVSafeAreaRatio"), m_nTVSafeAreaRatio, d.m_nTVSafeAreaRatio);
            reg->Read(QStringLiteral("PAL"), m_bPAL, d.m_bPAL);
            reg->Read(QStringLiteral("CropEnable"), m_bCropEnable, d.m_bCropEnable);
            reg->Read(QStringLiteral("CropRatio"), m_nCropRatio, d.m_nCropRatio);
            reg->Read(QStringLiteral("Correction"), m_nCorrection, d.m_nCorrection);
            reg->Read(QStringLiteral("AntiFlick"), m_bAntiFlick, d.m_bAntiFlick);
            reg->Read(QStringLiteral("PhotoScaleMode"), m_nPhotoScaleMode, d.m_nPhotoScaleMode);
            haveMusic = reg->Read(QStringLiteral("MenuBkMusic"), scratch);
            reg->Read(QStringLiteral("UpdateSite"), m_strUpdateSite, QString());
        }
    }
    if (!haveMusic) {
        scratch << GetDefaultMusicFile();
        m_arrMenuBkMusic = QStringList{GetDefaultMusicFile()};
        Save();
    }
    m_arrMenuBkMusic = FilterUsableMusic(scratch);
    if (!isUsableTempFolder(m_strTempFolder))
        m_strTempFolder = DefaultTempFolder();
    CDVDProject::CreateAllDirectories(m_strTempFolder);
    return TRUE;
}

BOOL CGeneralSettings::Save()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kGeneral)) {
        reg->Write(QStringLiteral("TempFolder"), m_strTempFolder);
        reg->Write(QStringLiteral("PlaybackMode"), m_nPlaybackMode);
        reg->Write(QStringLiteral("UseDVDMenu"), m_bUseDVDMenu);
        reg->Write(QStringLiteral("PlaySlideshowAfterPlayingMenu"), m_bPlaySlideshowAfterPlayingMenu);
        reg->Write(QStringLiteral("TVSafeAreaRatio"), m_nTVSafeAreaRatio);
        reg->Write(QStringLiteral("PAL"), m_bPAL);
        reg->Write(QStringLiteral("CropEnable"), m_bCropEnable);
        reg->Write(QStringLiteral("CropRatio"), m_nCropRatio);
        reg->Write(QStringLiteral("Correction"), m_nCorrection);
        reg->Write(QStringLiteral("AntiFlick"), m_bAntiFlick);
        reg->Write(QStringLiteral("PhotoScaleMode"), m_nPhotoScaleMode);
        reg->Write(QStringLiteral("MenuBkMusic"), m_arrMenuBkMusic);
        if (!m_strUpdateSite.isEmpty())
            reg->Write(QStringLiteral("UpdateSite"), m_strUpdateSite);
    }
    return TRUE;
}

BOOL CGeneralSettings::SaveMenuMusic()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kGeneral))
        reg->Write(QStringLiteral("MenuBkMusic"), m_arrMenuBkMusic);
    return TRUE;
}

BOOL CGeneralSettings::SavePhotoScaleMode()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kGeneral))
        reg->Write(QStringLiteral("PhotoScaleMode"), m_nPhotoScaleMode);
    return TRUE;
}

BOOL CGeneralSettings::SaveCorrection()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kGeneral))
        reg->Write(QStringLiteral("Correction"), m_nCorrection);
    return TRUE;
}

// ---------------------------------------------------------------- Settings (window)

namespace {

QString documentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(docs).exists() ? docs : QString();
}

} // namespace

CWindowSettings::CWindowSettings()
    : m_strLastFolder(documentsFolder())
{
}

BOOL CWindowSettings::Load()
{
    CARRegistryHolder holder;
    CARRegistry* reg = openForRead(holder, kSettings);
    if (!reg)
        return TRUE;
    *this = CWindowSettings();
    const CWindowSettings d;
    reg->Read(QStringLiteral("HideFullScreenPreviewMessage"), m_bHideFullScreenPreviewMessage,
              d.m_bHideFullScreenPreviewMessage);
    reg->Read(QStringLiteral("Maximized"), m_bMaximized, d.m_bMaximized);
    reg->Read(QStringLiteral("X"), m_nX, d.m_nX);
    reg->Read(QStringLiteral("Y"), m_nY, d.m_nY);
    reg->Read(QStringLiteral("Width"), m_nWidth, d.m_nWidth);
    reg->Read(QStringLiteral("Height"), m_nHeight, d.m_nHeight);
    reg->Read(QStringLiteral("ExploreBarHeight"), m_nExploreBarHeight, d.m_nExploreBarHeight);
    if (m_nExploreBarHeight < 100)
        m_nExploreBarHeight = 148;
    reg->Read(QStringLiteral("ShellTreeWidth"), m_nShellTreeWidth, d.m_nShellTreeWidth);
    if (m_nShellTreeWidth < 270)
        m_nShellTreeWidth = 270;
    QString lastFolder;
    const bool haveFolder = reg->Read(QStringLiteral("LastFolder"), lastFolder, d.m_strLastFolder);
    m_strLastFolder = lastFolder;
    // A window left off the screen starts again from the defaults; the
    // explorer keeps its folder. (A window that was not maximised keeps its
    // place: reverting it too would never let the placement round-trip.)
    if (m_nX < -9 || m_nY < -9) {
        const QString keep = m_strLastFolder;
        *this = CWindowSettings();
        if (haveFolder && !keep.isEmpty())
            m_strLastFolder = keep;
    }
    reg->Read(QStringLiteral("FileListSortType"), m_nFileListSortType, d.m_nFileListSortType);
    return TRUE;
}

BOOL CWindowSettings::Save()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kSettings)) {
        reg->Write(QStringLiteral("HideFullScreenPreviewMessage"), m_bHideFullScreenPreviewMessage);
        reg->Write(QStringLiteral("Maximized"), m_bMaximized);
        reg->Write(QStringLiteral("X"), m_nX);
        reg->Write(QStringLiteral("Y"), m_nY);
        reg->Write(QStringLiteral("Width"), m_nWidth);
        reg->Write(QStringLiteral("Height"), m_nHeight);
        reg->Write(QStringLiteral("ExploreBarHeight"), m_nExploreBarHeight);
        reg->Write(QStringLiteral("ShellTreeWidth"), m_nShellTreeWidth);
        reg->Write(QStringLiteral("LastFolder"), m_strLastFolder);
        reg->Write(QStringLiteral("FileListSortType"), m_nFileListSortType);
    }
    return TRUE;
}

BOOL CWindowSettings::SaveHideFullScreenPreviewMessage()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kSettings))
        reg->Write(QStringLiteral("HideFullScreenPreviewMessage"), m_bHideFullScreenPreviewMessage);
    return TRUE;
}

// ---------------------------------------------------------------- TextFont

CTextFontSettings::CTextFontSettings()
{
    CDVDImageText::SetDefaultTextFontData(m_font);
}

BOOL CTextFontSettings::Load()
{
    CARRegistryHolder holder;
    CARRegistry* reg = openForRead(holder, kTextFont);
    if (!reg)
        return TRUE;
    CDVDImageText::SetDefaultTextFontData(m_font);
    QString face;
    reg->Read(QStringLiteral("FontName"), face, QString::fromUtf8(m_font.szFaceName));
    // The record holds at most 259 bytes of UTF-8; a longer name is cut at a
    // character boundary so the record never holds half a character.
    QByteArray bytes = face.toUtf8();
    while (bytes.size() > 259) {
        face.chop(1);
        bytes = face.toUtf8();
    }
    std::memset(m_font.szFaceName, 0, sizeof m_font.szFaceName);
    std::memcpy(m_font.szFaceName, bytes.constData(), size_t(bytes.size()));
    DWORD colour = m_font.clrText;
    if (reg->Read(QStringLiteral("TextColor"), colour))
        m_font.clrText = colour;
    int v = 0;
    auto readInt = [&](const char* name, std::int32_t& field) {
        if (reg->Read(QString::fromLatin1(name), v))
            field = v;
    };
    readInt("FontSize", m_font.nFontSize);
    readInt("ShadowEnable", m_font.bShadowEnable);
    colour = m_font.clrShadow;
    if (reg->Read(QStringLiteral("ShadowColor"), colour))
        m_font.clrShadow = colour;
    readInt("ShadowXOffset", m_font.nShadowXOffset);
    readInt("ShadowYOffset", m_font.nShadowYOffset);
    readInt("Align", m_font.nAlign);
    readInt("Bold", m_font.bBold);
    readInt("Italic", m_font.bItalic);
    readInt("Underline", m_font.bUnderline);
    readInt("Width", m_font.nWidth);
    readInt("Height", m_font.nHeight);
    readInt("Transparency", m_font.nTransparency);
    readInt("ShadowTransparency", m_font.nShadowTransparency);
    readInt("RecentStyle", m_font.nRecentStyle);
    return TRUE;
}

BOOL CTextFontSettings::Save()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kTextFont)) {
        reg->Write(QStringLiteral("FontName"), QString::fromUtf8(m_font.szFaceName));
        reg->Write(QStringLiteral("TextColor"), DWORD(m_font.clrText));
        reg->Write(QStringLiteral("FontSize"), int(m_font.nFontSize));
        reg->Write(QStringLiteral("ShadowEnable"), int(m_font.bShadowEnable));
        reg->Write(QStringLiteral("ShadowColor"), DWORD(m_font.clrShadow));
        reg->Write(QStringLiteral("ShadowXOffset"), int(m_font.nShadowXOffset));
        reg->Write(QStringLiteral("ShadowYOffset"), int(m_font.nShadowYOffset));
        reg->Write(QStringLiteral("Align"), int(m_font.nAlign));
        reg->Write(QStringLiteral("Bold"), int(m_font.bBold));
        reg->Write(QStringLiteral("Italic"), int(m_font.bItalic));
        reg->Write(QStringLiteral("Underline"), int(m_font.bUnderline));
        reg->Write(QStringLiteral("Width"), int(m_font.nWidth));
        reg->Write(QStringLiteral("Height"), int(m_font.nHeight));
        reg->Write(QStringLiteral("Transparency"), int(m_font.nTransparency));
        reg->Write(QStringLiteral("ShadowTransparency"), int(m_font.nShadowTransparency));
        reg->Write(QStringLiteral("RecentStyle"), int(m_font.nRecentStyle));
    }
    return TRUE;
}

// ---------------------------------------------------------------- SubtitleFont

CSubtitleFontSettings::CSubtitleFontSettings() = default;

BOOL CSubtitleFontSettings::Load()
{
    CARRegistryHolder holder;
    CARRegistry* reg = openForRead(holder, kSubtitleFont);
    if (!reg)
        return TRUE;
    m_font = CDVDSubtitleFont();
    QString charset;
    if (reg->Read(QStringLiteral("Charset"), charset) && CDVDSubtitleFont::GetCharsetIndex(charset) != -1)
        m_font.Set_strCharset(charset);
    QString file;
    reg->Read(QStringLiteral("FontFileName"), file);
    m_font.Set_strFontFileName(file);
    int size = 32;
    reg->Read(QStringLiteral("FontSize"), size, 32);
    if (size >= 16 && size <= 64)
        m_font.Set_nFontSize(size);
    return TRUE;
}

BOOL CSubtitleFontSettings::Save()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kSubtitleFont)) {
        reg->Write(QStringLiteral("Charset"), m_font.Get_strCharset());
        reg->Write(QStringLiteral("FontFileName"), m_font.Get_strFontFileName());
        reg->Write(QStringLiteral("FontSize"), m_font.Get_nFontSize());
    }
    return TRUE;
}

// ---------------------------------------------------------------- Recorder

BOOL CRecorderSettings::Load()
{
    CARRegistryHolder holder;
    CARRegistry* reg = openForRead(holder, kRecorder);
    if (!reg)
        return TRUE;
    *this = CRecorderSettings();
    reg->Read(QStringLiteral("DriverMode"), m_nDriverMode);
    reg->Read(QStringLiteral("CDWritingMode"), m_nCDWritingMode);
    reg->Read(QStringLiteral("bInterBurningEngine"), m_bInterBurningEngine);
    reg->Read(QStringLiteral("nCurrentNeroDrive"), m_nCurrentNeroDrive);
    reg->Read(QStringLiteral("nTarvindoBurningEngine"), m_nTarvindoBurningEngine);
    reg->Read(QStringLiteral("VideoEncodingQuality"), m_nVideoEncodingQuality);
    reg->Read(QStringLiteral("PaddingDVD"), m_bPaddingDVD);
    return TRUE;
}

BOOL CRecorderSettings::Save()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kRecorder)) {
        reg->Write(QStringLiteral("DriverMode"), m_nDriverMode);
        reg->Write(QStringLiteral("CDWritingMode"), m_nCDWritingMode);
        reg->Write(QStringLiteral("bInterBurningEngine"), m_bInterBurningEngine);
        reg->Write(QStringLiteral("nCurrentNeroDrive"), m_nCurrentNeroDrive);
        reg->Write(QStringLiteral("nTarvindoBurningEngine"), m_nTarvindoBurningEngine);
        reg->Write(QStringLiteral("VideoEncodingQuality"), m_nVideoEncodingQuality);
        reg->Write(QStringLiteral("PaddingDVD"), m_bPaddingDVD);
    }
    return TRUE;
}

BOOL CRecorderSettings::SaveVideoEncodingQuality()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kRecorder))
        reg->Write(QStringLiteral("VideoEncodingQuality"), m_nVideoEncodingQuality);
    return TRUE;
}

BOOL CRecorderSettings::SavePaddingDVD()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kRecorder))
        reg->Write(QStringLiteral("PaddingDVD"), m_bPaddingDVD);
    return TRUE;
}

// ---------------------------------------------------------------- AVOutputProfile

BOOL COutputProfileSettings::Load()
{
    CARRegistryHolder holder;
    CARRegistry* reg = openForRead(holder, kOutputProfile);
    if (!reg)
        return TRUE;
    reg->Read(QStringLiteral("OutputFolder"), m_strOutputFolder);
    return TRUE;
}

BOOL COutputProfileSettings::SaveOutputFolder()
{
    CARRegistryHolder holder;
    if (CARRegistry* reg = openForWrite(holder, kOutputProfile))
        reg->Write(QStringLiteral("OutputFolder"), m_strOutputFolder);
    return TRUE;
}

// ---------------------------------------------------------------- the record

BOOL CAppSettings::LoadAll()
{
    const BOOL ok = m_transition.Load() && m_general.Load() && m_window.Load() && m_textFont.Load()
                    && m_subtitleFont.Load() && m_recorder.Load() && m_outputProfile.Load();
    CZoomPan::EnableBounce(m_transition.m_bContinueAfterPanZoom);
    return ok;
}

void CAppSettings::ApplyToProject(CDVDProject* project)
{
    if (!project)
        return;
    project->Put_strTempFilePathBase(m_general.m_strTempFolder);
    CDVDProject::g_m_strAppTempPathBase = m_general.m_strTempFolder;
    _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    SetTvBlock(*o, m_general.TvBlock());
    o->bUseDVDMenu = m_general.m_bUseDVDMenu;
    o->nPlaybackMode = m_general.m_nPlaybackMode;
    o->bPlaySlideshowAfterPlayingMenu = m_general.m_bPlaySlideshowAfterPlayingMenu;
    o->nDriverMode = m_recorder.m_nDriverMode;
    o->nCdWritingMode = m_recorder.m_nCDWritingMode;
    project->GetDiscMenuBackgroundMusic() = m_general.m_arrMenuBkMusic;
    // The disc format first: setting it marks the project changed, and a
    // project that only took the settings is not.
    project->SetOutputDiscFormat(0);
    project->Put_bDirty(FALSE);
    project->Put_bMenuEncodeDirty(TRUE);
}

void CAppSettings::ResetAll()
{
    static const char* const keys[] = {"General", "AVOutputProfile", "Settings", "Recent File List",
                                       "Recorder", "SubtitleFont", "TextFont", "Transition"};
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    for (const char* key : keys)
        reg->DeleteKey(QString::fromLatin1(key), FALSE);
}

CAppSettings* GetAppSettings()
{
    static CAppSettings settings;
    return &settings;
}
