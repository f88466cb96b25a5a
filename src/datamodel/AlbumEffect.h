#pragma once
// The title, credits and theme of a photo album (CAlbumEffect). The album owns
// one: the data (theme record, title and credit records, default texts) lives
// here and is saved with the project; drawing the effect frames belongs to the
// effect renderer, which implements the frame operations declared below (see
// docs/project-format.md, "Implemented with other features").

#include "datamodel/DataModelTypes.h"

#include <QString>

class CAlbumEffect {
public:
    CAlbumEffect();
    CAlbumEffect(const CAlbumEffect& other);
    CAlbumEffect& operator=(const CAlbumEffect& other);
    ~CAlbumEffect();

    // --- data (implemented here) -------------------------------------
    // The album's theme (its strFilePath is empty for "no theme").
    const _ALBUM_THEME* GetTheme() const { return &m_theme; }
    void SetTheme(const _ALBUM_THEME& theme) { m_theme = theme; }
    // TRUE when the album has no theme.
    BOOL IsThemeNone() const { return m_theme.strFilePath.isEmpty(); }
    BOOL HasAlbumTheme() const { return !IsThemeNone(); }
    // The title and credit records, edited in place by the effect pages.
    TITLE_EFFECT_RECORD* GetTitleRecord() { return &m_title; }
    const TITLE_EFFECT_RECORD* GetTitleRecord() const { return &m_title; }
    TITLE_EFFECT_RECORD* GetCreditRecord() { return &m_credit; }
    const TITLE_EFFECT_RECORD* GetCreditRecord() const { return &m_credit; }
    // TRUE when the title / credits are enabled with a positive duration.
    BOOL HasTitleEffect() const;
    BOOL HasCreditEffect() const;
    // Seconds the title / credits last (0 when there are none).
    int GetTitleDuration() const;
    int GetCreditDuration() const;
    // The texts the effects show when their record has none.
    void SetDefaultText(const QString& albumName, const QString& programName,
                        const QString& webAddress);
    QString GetDefaultAlbumName() const { return m_albumName; }
    QString GetDefaultProgramName() const { return m_programName; }
    QString GetDefaultWebAddress() const { return m_webAddress; }

    // A title or credit record with the defaults of a new album (disabled,
    // white on black, size 36, 5 seconds, no text, no effect file).
    static void SetDefaultRecord(TITLE_EFFECT_RECORD& record);

    // --- implemented with the effect renderer ------------------------
    // Reads a theme file of the installation's theme folder into theme
    // (programFolder resolves its relative names). TRUE when it parsed.
    static BOOL ParseAlbumTheme(const QString& path, _ALBUM_THEME* theme,
                                const QString& programFolder);
    // Prepares the effects for frames of width x height at fps.
    BOOL Init(int width, int height, int fps);
    BOOL StartTitleEffect();
    int GetTitleFrameCount();
    // The next title frame: width x height 24-bit BGR rows, or null at the end.
    const BYTE* GetOneTitleFrame();
    void StopTitleEffect();
    BOOL StartEffect();
    // Draws the theme onto a slideshow frame in place.
    BOOL AddEffect(CxImage* frame, int flag);
    void StopEffect();
    BOOL StartCreditEffect();
    int GetCreditFrameCount();
    const BYTE* GetOneCreditFrame();
    void StopCreditEffect();

private:
    _ALBUM_THEME m_theme;
    TITLE_EFFECT_RECORD m_title;
    TITLE_EFFECT_RECORD m_credit;
    QString m_albumName;
    QString m_programName;
    QString m_webAddress;
};
