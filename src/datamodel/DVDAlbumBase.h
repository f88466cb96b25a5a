#pragma once
// An album of the project: a photo album (CDVDAlbumImage) or a video album
// (CDVDAlbumMovie). The project owns its albums; an album knows its project
// (set when it is made from the project) and carries the two change marks:
// changed since saved (dirty) and to be encoded again (encode-dirty). Every
// content change sets both; the name only sets dirty.

#include "datamodel/AlbumEffect.h"
#include "datamodel/DataModelTypes.h"
#include "datamodel/SubtitleFont.h"

#include <QString>

class CDVDAlbumBase {
public:
    virtual ~CDVDAlbumBase();
    CDVDAlbumBase(const CDVDAlbumBase&) = delete;
    CDVDAlbumBase& operator=(const CDVDAlbumBase&) = delete;

    virtual BOOL IsImageAlbum() const { return FALSE; }
    virtual BOOL IsMovieAlbum() const { return FALSE; }

    // The project the album was made for (never null for project albums).
    CDVDProject* GetProject() const { return m_project; }

    QString Get_strAlbumName() const { return m_name; }
    // Renames the album; marks it (and the project) changed and the disc menu
    // to be encoded again.
    void Set_strAlbumName(const QString& name);

    // Changed since saved. Put_bDirty(TRUE) also marks the project changed.
    BOOL Get_bDirty() const { return m_dirty; }
    void Put_bDirty(BOOL dirty);
    // To be encoded again (its encoded files are out of date).
    BOOL Get_bEncodeDirty() const { return m_encodeDirty; }
    void Put_bEncodeDirty(BOOL dirty) { m_encodeDirty = dirty; }
    // Both marks; called by every content change of the album, its slides,
    // objects and music.
    void MarkChanged();

    // The album's number in its project (unique for the project's life).
    int Get_nAlbumID() const { return m_id; }
    // Full path without extension of the album's encoded files, in the
    // project's temporary folder: "<temp path>album_NNNN".
    QString Get_strEncodeFileAllName() const;
    // Size in bytes of the encoded program stream "<encode name>.mpg", 0 when
    // it does not exist.
    qint64 Get_llMpegSize() const;
    // Bytes of the album's original files (photos, music, clips, picture
    // objects) that exist; what "save original files" puts on the disc.
    qint64 GetOriginalFilesSize() const;
    // Every file the album refers to, for the missing-file check.
    virtual CStringArray GetReferencedFiles() const = 0;

    // The timeline's selection of the transition in front of the current slide.
    BOOL Get_bFirstTransActive() const { return m_firstTransActive; }
    void Set_bFirstTransActive(BOOL on) { m_firstTransActive = on; }
    // The album list's drop highlight while something is dragged over it.
    BOOL Get_bDropHighlight() const { return m_dropHighlight; }
    void Set_bDropHighlight(BOOL on) { m_dropHighlight = on; }

    // The album's disc-menu text font (copied in; marks the project changed).
    const _DiscMenuFont* GetAlbumMenuFont() const { return &m_menuFont; }
    void SetAlbumMenuFont(const _DiscMenuFont& font);

    // The caption font of the album's subtitles.
    const CDVDSubtitleFont& GetDVDSubtitleFont() const { return m_subtitleFont; }
    CDVDSubtitleFont& GetDVDSubtitleFont() { return m_subtitleFont; }
    void SetDVDSubtitleFont(const CDVDSubtitleFont& font);

    // The album's theme, title and credits.
    CAlbumEffect& GetAlbumEffect() { return m_effect; }
    const CAlbumEffect& GetAlbumEffect() const { return m_effect; }
    // Sets the theme (copied; null: no theme) and marks the album changed.
    void SetAlbumTheme(const _ALBUM_THEME* theme);

protected:
    explicit CDVDAlbumBase(CDVDProject* project);
    // Sets field to value and marks the album changed, when it is a change.
    template <class T>
    void assign(T& field, const T& value)
    {
        if (AssignIfChanged(field, value))
            MarkChanged();
    }
    // Copies name, fonts, effect and flags of other (not its id or marks).
    CDVDAlbumBase(const CDVDAlbumBase& other, CDVDProject* project);

private:
    friend class CDVDProject;
    CDVDProject* m_project;
    int m_id = 0;
    QString m_name;
    BOOL m_dirty = FALSE;
    BOOL m_encodeDirty = TRUE;
    BOOL m_firstTransActive = FALSE;
    BOOL m_dropHighlight = FALSE;
    _DiscMenuFont m_menuFont;
    CDVDSubtitleFont m_subtitleFont;
    CAlbumEffect m_effect;
};

// A list of albums (the albums without photos of the missing-file check).
using CDVDAlbumArray = QList<CDVDAlbumBase*>;

// One record of the missing-file check: an album, the slides of a photo album
// whose picture is missing, and further missing paths of that album (music,
// clips, annotations, picture objects).
struct CAlbumBreakLinkInfo {
    CDVDAlbumBase* pAlbum = nullptr;
    QList<CDVDImage*> missingSlides;
    CStringArray missingFiles;
    // There, but not a picture or sound the program can decode (a text file
    // named .jpg): the run would show a blank slide or play silence.
    QList<CDVDImage*> unreadableSlides;
    CStringArray unreadableFiles;
};
using CAlbumBreakLinkInfoArray = QList<CAlbumBreakLinkInfo>;
