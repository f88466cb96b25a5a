#include "datamodel/AVOutputProfile.h"

#include "platform/core/Paths.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardPaths>

#include <pugixml.hpp>

#include <algorithm>

namespace {

QMutex g_translateLock;
CAVOutputProfile::TranslateProc g_translate = nullptr;

QString attr(const pugi::xml_node& n, const char* name)
{
    return QString::fromUtf8(n.attribute(name).as_string());
}

QString resolveFolder(const QString& folder)
{
    if (QDir::isAbsolutePath(folder))
        return folder;
    return qfu::joinPath(qfu::contentDir(), folder);
}

// "1280 x 720", "1280x720" -> width and height.
QSize parseSize(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)\\s*[xX*]\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QSize();
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace

// --- CAVOutputProfile ----------------------------------------------------

CAVOutputProfile::CAVOutputProfile() = default;
CAVOutputProfile::~CAVOutputProfile() = default;

ProfileParameter* CAVOutputProfile::GetParameter(int entry)
{
    return (entry >= ParamFirst && entry <= ParamLast) ? &m_params[entry - ParamFirst] : nullptr;
}

const ProfileParameter* CAVOutputProfile::GetParameter(int entry) const
{
    return (entry >= ParamFirst && entry <= ParamLast) ? &m_params[entry - ParamFirst] : nullptr;
}

void CAVOutputProfile::Reset()
{
    for (ProfileParameter& p : m_params)
        p.strValue = p.strDefault;
}

QString CAVOutputProfile::Get_strFormatDesc() const
{
    return Translate(m_desc);
}

QString CAVOutputProfile::Get_strFormatDescLong() const
{
    return Translate(m_descLong.isEmpty() ? m_desc : m_descLong);
}

QString CAVOutputProfile::Get_strVideoCodenc() const
{
    return GetParameter(ParamVideoCodec)->strValue.trimmed();
}

QString CAVOutputProfile::Get_strVideoBitRate() const
{
    return GetParameter(ParamVideoBitRate)->strValue.trimmed();
}

int CAVOutputProfile::Get_nVideoWidth() const
{
    return parseSize(GetParameter(ParamVideoSize)->strValue).width();
}

int CAVOutputProfile::Get_nVideoHeight() const
{
    return parseSize(GetParameter(ParamVideoSize)->strValue).height();
}

double CAVOutputProfile::Get_dblVideoFrameRate() const
{
    return GetParameter(ParamVideoFrameRate)->strValue.trimmed().toDouble();
}

QString CAVOutputProfile::Get_strAudioCodenc() const
{
    return GetParameter(ParamAudioCodec)->strValue.trimmed();
}

QString CAVOutputProfile::Get_strAudioBitRate() const
{
    return GetParameter(ParamAudioBitRate)->strValue.trimmed();
}

QString CAVOutputProfile::Get_strAudioSampleRate() const
{
    return GetParameter(ParamAudioSampleRate)->strValue.trimmed();
}

int CAVOutputProfile::Get_nAudioSampleRate() const
{
    return Get_strAudioSampleRate().toInt();
}

int CAVOutputProfile::Get_nAudioChannel() const
{
    return GetParameter(ParamAudioChannels)->strValue.trimmed().toInt();
}

BOOL CAVOutputProfile::LoadFromXml(const void* pugiNode)
{
    const pugi::xml_node n = *static_cast<const pugi::xml_node*>(pugiNode);
    m_name = attr(n, "name");
    m_desc = attr(n, "desc");
    m_descLong = attr(n, "descLong");
    m_format = attr(n, "format");
    m_ext = attr(n, "ext");
    if (m_name.isEmpty() || m_format.isEmpty() || m_ext.isEmpty())
        return FALSE;
    bool seen[ParamLast - ParamFirst + 1] = {};
    for (pugi::xml_node p : n.children("param")) {
        const int entry = p.attribute("entry").as_int(-1);
        ProfileParameter* param = GetParameter(entry);
        if (!param)
            continue;
        seen[entry - ParamFirst] = true;
        param->dwFlags = DWORD(p.attribute("flags").as_uint(ProfileParameter::FlagShown |
                                                             ProfileParameter::FlagEditable));
        param->strName = attr(p, "name");
        param->strDefault = attr(p, "value");
        param->strValue = param->strDefault;
        param->strEditMask = attr(p, "mask");
        param->strEditTemplate = attr(p, "template");
        param->strValidChars = attr(p, "validChars");
        param->nMaxLength = p.attribute("maxLength").as_int(0);
        param->options.clear();
        for (pugi::xml_node o : p.children("option"))
            param->options.append(QString::fromUtf8(o.text().get()));
    }
    return std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }) ? TRUE : FALSE;
}

void CAVOutputProfile::SetProcProfileTranslateDictionary(TranslateProc proc)
{
    QMutexLocker lock(&g_translateLock);
    g_translate = proc;
}

QString CAVOutputProfile::Translate(const QString& text)
{
    TranslateProc proc;
    {
        QMutexLocker lock(&g_translateLock);
        proc = g_translate;
    }
    return proc ? proc(text) : text;
}

// --- CAVOutputProfileBlueRay -------------------------------------------------

CAVOutputProfileBlueRay::CAVOutputProfileBlueRay()
{
    // Built-in values: what a Blu-ray player accepts from the folder writer
    // (H.264 High 4.1 at 1080 lines and film rate, AC-3 stereo).
    m_name = QStringLiteral("bluray");
    m_desc = QStringLiteral("Blu-ray Disc");
    m_descLong = QStringLiteral("Blu-ray Disc (H.264 1920 x 1080, AC-3)");
    m_format = QStringLiteral("mpegts");
    m_ext = QStringLiteral("m2ts");
    const struct {
        int entry;
        const char* name;
        const char* value;
    } defaults[] = {
        {ParamVideoCodec, "Video Codec", "libx264"},
        {ParamVideoBitRate, "Video Bit Rate", "18000"},
        {ParamVideoSize, "Video Size", "1920 x 1080"},
        {ParamVideoFrameRate, "Frame Rate", "23.976"},
        {ParamAudioCodec, "Audio Codec", "ac3"},
        {ParamAudioBitRate, "Audio Bit Rate", "448"},
        {ParamAudioSampleRate, "Sample Rate", "48000"},
        {ParamAudioChannels, "Channels", "2"},
    };
    for (const auto& d : defaults) {
        ProfileParameter* p = GetParameter(d.entry);
        p->strName = QString::fromLatin1(d.name);
        p->strDefault = p->strValue = QString::fromLatin1(d.value);
        p->dwFlags = ProfileParameter::FlagShown | ProfileParameter::FlagDisabled;
    }
}

CAVOutputProfileBlueRay::~CAVOutputProfileBlueRay() = default;

BOOL CAVOutputProfileBlueRay::Init(const QString& profileFolder)
{
    const QString folder = resolveFolder(profileFolder.isEmpty() ? QStringLiteral("profile_en") : profileFolder);
    const QString path = qfu::joinPath(folder, QStringLiteral("bluray.xml"));
    pugi::xml_document doc;
    if (!QFileInfo::exists(path) || !doc.load_file(path.toUtf8().constData()))
        return TRUE;
    pugi::xml_node node = doc.child("group").child("profile");
    if (!node)
        return TRUE;
    CAVOutputProfileBlueRay loaded;
    if (loaded.LoadFromXml(&node))
        *this = loaded;
    else
        LogError("Blu-ray profile %s is incomplete; the built-in values stay.", qUtf8Printable(path));
    return TRUE;
}

// --- CAVOutputProfileGroup ------------------------------------------------------

CAVOutputProfileGroup::CAVOutputProfileGroup() = default;

CAVOutputProfileGroup::~CAVOutputProfileGroup()
{
    qDeleteAll(m_profiles);
}

QString CAVOutputProfileGroup::Get_strGroupDesc() const
{
    return CAVOutputProfile::Translate(m_desc);
}

CAVOutputProfile* CAVOutputProfileGroup::Get_pProfileArray(int index) const
{
    return (index >= 0 && index < m_profiles.size()) ? m_profiles.at(index) : nullptr;
}

BOOL CAVOutputProfileGroup::Set_pActiveAVOutputProfile(CAVOutputProfile* profile)
{
    if (!profile || !m_profiles.contains(profile))
        return FALSE;
    m_active = profile;
    return TRUE;
}

CAVOutputProfile* CAVOutputProfileGroup::FindProfile(const QString& name) const
{
    for (CAVOutputProfile* p : m_profiles)
        if (p->Get_strProfileName() == name)
            return p;
    return nullptr;
}

BOOL CAVOutputProfileGroup::LoadFromFile(const QString& path, int index)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_file(path.toUtf8().constData());
    if (!r) {
        LogError("Output profile file %s: %s", qUtf8Printable(path), r.description());
        return FALSE;
    }
    const pugi::xml_node group = doc.child("group");
    if (!group)
        return FALSE;
    m_desc = attr(group, "desc");
    m_folder = attr(group, "folder");
    m_index = index;
    for (pugi::xml_node n : group.children("profile")) {
        auto* p = new CAVOutputProfile;
        if (p->LoadFromXml(&n)) {
            m_profiles.append(p);
        } else {
            LogError("Output profile file %s: profile \"%s\" is incomplete and left out.",
                     qUtf8Printable(path), n.attribute("name").as_string());
            delete p;
        }
    }
    m_active = m_profiles.isEmpty() ? nullptr : m_profiles.first();
    return (!m_profiles.isEmpty() && !m_folder.isEmpty()) ? TRUE : FALSE;
}

// --- CAVOutputProfileManager ------------------------------------------------------

CAVOutputProfileManager::CAVOutputProfileManager()
{
    m_outputPath = qfu::joinPath(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
                                 QStringLiteral("Glennary"));
}

CAVOutputProfileManager::~CAVOutputProfileManager()
{
    clear();
}

void CAVOutputProfileManager::clear()
{
    qDeleteAll(m_groups);
    m_groups.clear();
    m_active = nullptr;
}

void CAVOutputProfileManager::SetProfileFolder(const QString& folder)
{
    m_folder = folder;
}

QString CAVOutputProfileManager::GetProfileFolder() const
{
    return m_folder;
}

int CAVOutputProfileManager::InitProfileManager(int, void*, void*)
{
    clear();
    const QDir dir(resolveFolder(m_folder));
    struct Entry {
        int order;
        QString file;
    };
    QList<Entry> files;
    for (const QString& f : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        if (f.compare(QLatin1String("bluray.xml"), Qt::CaseInsensitive) == 0)
            continue;
        pugi::xml_document doc;
        int order = 1000;
        if (doc.load_file(dir.filePath(f).toUtf8().constData()))
            order = doc.child("group").attribute("order").as_int(1000);
        files.append({order, f});
    }
    std::stable_sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : files) {
        auto* g = new CAVOutputProfileGroup;
        if (g->LoadFromFile(dir.filePath(e.file), int(m_groups.size())))
            m_groups.append(g);
        else
            delete g;
    }
    m_active = m_groups.isEmpty() ? nullptr : m_groups.first();
    return int(m_groups.size());
}

CAVOutputProfileGroup* CAVOutputProfileManager::Get_pProfileGroupArray(int index) const
{
    return (index >= 0 && index < m_groups.size()) ? m_groups.at(index) : nullptr;
}

CAVOutputProfileGroup* CAVOutputProfileManager::FindGroup(const QString& folderName) const
{
    if (folderName.isEmpty())
        return nullptr;
    for (CAVOutputProfileGroup* g : m_groups)
        if (g->Get_strGroupFolderName() == folderName)
            return g;
    return nullptr;
}

BOOL CAVOutputProfileManager::Set_pActiveProfileGroup(CAVOutputProfileGroup* group)
{
    if (!group || !m_groups.contains(group))
        return FALSE;
    m_active = group;
    return TRUE;
}

CAVOutputProfile* CAVOutputProfileManager::Get_pActiveAVOutputProfile() const
{
    return m_active ? m_active->Get_pActiveAVOutputProfile() : nullptr;
}
