#pragma once
// Output profiles: the formats of the video-file outputs (groups of profiles,
// e.g. "MP4 H.264 Video" with several sizes) and the Blu-ray profile. Each
// profile carries its encoding values as eight editable parameters (table
// entries 118 to 121 video, 122 to 125 audio) plus fixed facts (container
// format, file extension, descriptions). The manager reads the groups from
// the profile folder of the installation content ("profile_en"); the file
// format is described in docs/project-format.md.
//
// Parameter entries (value texts as the profile files give them):
//   118 video codec (ffmpeg encoder name)   122 audio codec
//   119 video bit rate (kbit/s)             123 audio bit rate (kbit/s)
//   120 frame size "W x H" (or "WxH")       124 audio sample rate (Hz)
//   121 frame rate ("25", "29.97")          125 audio channels

#include "platform/core/WinTypes.h"
#include "datamodel/DataModelTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class CUIFProp;

// One encoding parameter of a profile, edited in place by the encoder options
// page.
struct ProfileParameter {
    enum : DWORD { FlagShown = 1, FlagDisabled = 2, FlagEditable = 4 };
    DWORD dwFlags = FlagShown | FlagEditable;
    QString strName;          // shown through the language dictionary
    QString strValue;         // the current value
    QString strEditMask;      // for the grid item
    QString strEditTemplate;  // for the grid item
    QString strValidChars;    // for the grid item
    QStringList options;      // drop-down choices
    int nOptionCount() const { return int(options.size()); }
    int nMaxLength = 0;       // 0: no limit
    CUIFProp* pGridItem = nullptr; // set by the page
    QString strDefault;       // what Reset restores
};

class CAVOutputProfile {
public:
    // The parameter table's entries.
    enum {
        ParamVideoCodec = 118, ParamVideoBitRate = 119, ParamVideoSize = 120, ParamVideoFrameRate = 121,
        ParamAudioCodec = 122, ParamAudioBitRate = 123, ParamAudioSampleRate = 124, ParamAudioChannels = 125,
        ParamFirst = 118, ParamLast = 125
    };

    CAVOutputProfile();
    virtual ~CAVOutputProfile();
    CAVOutputProfile(const CAVOutputProfile&) = default;
    CAVOutputProfile& operator=(const CAVOutputProfile&) = default;

    // The parameter of entry 118..125, null for any other entry.
    ProfileParameter* GetParameter(int entry);
    const ProfileParameter* GetParameter(int entry) const;
    // Every parameter back to the value the profile file gave it.
    void Reset();

    // Descriptions (passed through the translation callback when one is set).
    QString Get_strFormatDesc() const;
    QString Get_strFormatDescLong() const;
    // Container format for ffmpeg's -f ("mp4", "dvd", "vcd", "svcd", "mpegts").
    QString Get_strOutputFormat() const { return m_format; }
    // File extension without dot ("mp4", "mpg", "m2ts").
    QString Get_strOutputFileExtName() const { return m_ext; }
    // The profile's name inside its group (stable, used in project files).
    QString Get_strProfileName() const { return m_name; }

    QString Get_strVideoCodenc() const;
    QString Get_strVideoBitRate() const;
    int Get_nVideoWidth() const;
    int Get_nVideoHeight() const;
    double Get_dblVideoFrameRate() const;
    QString Get_strAudioCodenc() const;
    QString Get_strAudioBitRate() const;
    QString Get_strAudioSampleRate() const;
    int Get_nAudioSampleRate() const;
    int Get_nAudioChannel() const;

    // Reads one <profile> element (pugixml node) of a profile file. FALSE when
    // it lacks a name, format, extension or any of the eight parameters.
    BOOL LoadFromXml(const void* pugiNode);

    // The translation of profile and tip names (the language dictionary):
    // set once at start-up; null leaves names as they are.
    using TranslateProc = QString (*)(const QString& text);
    static void SetProcProfileTranslateDictionary(TranslateProc proc);
    static QString Translate(const QString& text);

protected:
    QString m_name;
    QString m_desc;
    QString m_descLong;
    QString m_format;
    QString m_ext;
    ProfileParameter m_params[ParamLast - ParamFirst + 1];
};

// The Blu-ray output: H.264 1920 x 1080 with AC-3 sound in an M2TS stream,
// which the Blu-ray folder writer multiplexes.
class CAVOutputProfileBlueRay : public CAVOutputProfile {
public:
    CAVOutputProfileBlueRay();
    ~CAVOutputProfileBlueRay() override;
    // Loads "bluray.xml" of the profile folder (the installation's
    // "profile_en" unless another folder is given); the built-in values
    // above stay when the file is missing or unreadable. Always TRUE.
    BOOL Init(const QString& profileFolder = QString());
};

class CAVOutputProfileGroup {
public:
    CAVOutputProfileGroup();
    ~CAVOutputProfileGroup();
    CAVOutputProfileGroup(const CAVOutputProfileGroup&) = delete;
    CAVOutputProfileGroup& operator=(const CAVOutputProfileGroup&) = delete;

    // Description shown in menus and lists (translated).
    QString Get_strGroupDesc() const;
    // Sub-folder of the output folder that this group's files go to.
    QString Get_strGroupFolderName() const { return m_folder; }
    // The group's position in the manager (menu command numbering).
    int Get_nGroupIndex() const { return m_index; }

    int Get_nProfileCount() const { return int(m_profiles.size()); }
    CAVOutputProfile* Get_pProfileArray(int index) const;
    // The group's chosen profile (the first one until set).
    CAVOutputProfile* Get_pActiveAVOutputProfile() const { return m_active; }
    // FALSE when the profile is not one of the group's.
    BOOL Set_pActiveAVOutputProfile(CAVOutputProfile* profile);
    // The profile with that name, or null.
    CAVOutputProfile* FindProfile(const QString& name) const;

    // Reads a group file (its <group> root and <profile> children). FALSE when
    // unreadable or without a valid profile.
    BOOL LoadFromFile(const QString& path, int index);

private:
    QString m_desc;
    QString m_folder;
    int m_index = 0;
    QList<CAVOutputProfile*> m_profiles; // owned
    CAVOutputProfile* m_active = nullptr;
};

class CAVOutputProfileManager {
public:
    CAVOutputProfileManager();
    ~CAVOutputProfileManager();
    CAVOutputProfileManager(const CAVOutputProfileManager&) = delete;
    CAVOutputProfileManager& operator=(const CAVOutputProfileManager&) = delete;

    // The folder name under the installation content ("profile_en"), or an
    // absolute folder (tests).
    void SetProfileFolder(const QString& folder);
    QString GetProfileFolder() const;
    // Reads every "*.xml" group file of the profile folder except
    // "bluray.xml", sorted by their "order" attribute then file name. The
    // three arguments are unused (0, null, null). Returns the number of groups.
    int InitProfileManager(int = 0, void* = nullptr, void* = nullptr);

    int Get_nProfileGroupCount() const { return int(m_groups.size()); }
    CAVOutputProfileGroup* Get_pProfileGroupArray(int index) const;
    // The group with that folder name, or null.
    CAVOutputProfileGroup* FindGroup(const QString& folderName) const;
    // The chosen group (the first one after InitProfileManager; null without groups).
    CAVOutputProfileGroup* Get_pActiveProfileGroup() const { return m_active; }
    BOOL Set_pActiveProfileGroup(CAVOutputProfileGroup* group);
    // The active group's active profile, or null.
    CAVOutputProfile* Get_pActiveAVOutputProfile() const;

    // The folder video files are written to (default: the user's videos
    // folder followed by "Glennary").
    QString Get_strOutputPath() const { return m_outputPath; }
    void Set_strOutputPath(const QString& path) { m_outputPath = path; }

private:
    void clear();
    QString m_folder = QStringLiteral("profile_en");
    QList<CAVOutputProfileGroup*> m_groups; // owned
    CAVOutputProfileGroup* m_active = nullptr;
    QString m_outputPath;
};
