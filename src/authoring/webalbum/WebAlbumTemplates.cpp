#include "authoring/webalbum/WebAlbumTemplates.h"

#include "authoring/webalbum/WebAlbumGenerator.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"

#include <QStandardPaths>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

CWebAlbumTemplates* g_webTemplates = nullptr;

// The [default] values of a template's "default.ini": names without regard
// to case, blanks around names and values dropped, ";" comments.
QString readDefaultValue(const QString& iniPath, const QString& key)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inDefault = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inDefault = line.mid(1, line.size() - 2).trimmed().compare(QLatin1String("default"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (inDefault && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed().left(259);
    }
    return {};
}

// Reads "<a>x<b>" as the pattern "%dx%d" does: each number that could be
// read is written, the others keep their values.
void parsePair(const QString& text, int& a, int& b)
{
    int i = 0;
    const int n = int(text.size());
    auto readInt = [&](int& out) {
        while (i < n && text[i].isSpace())
            ++i;
        int j = i;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            ++j;
        const int digits = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        if (j == digits)
            return false;
        bool ok = false;
        const int v = text.mid(i, j - i).toInt(&ok);
        if (!ok)
            return false;
        out = v;
        i = j;
        return true;
    };
    if (!readInt(a))
        return;
    if (i >= n || text[i] != QLatin1Char('x'))
        return;
    ++i;
    readInt(b);
}

} // namespace

CWebAlbumTemplates* GetWebTemplates()
{
    return g_webTemplates;
}

void SetWebTemplates(CWebAlbumTemplates* templates)
{
    g_webTemplates = templates;
}

CWebAlbumTemplates::CWebAlbumTemplates() : m_root(GetTemplateRoot())
{
}

CWebAlbumTemplates::~CWebAlbumTemplates()
{
    qDeleteAll(m_templates);
}

QString CWebAlbumTemplates::GetTemplateRoot()
{
    return qfu::withTrailingSlash(CDVDProject::GetExeFilePath()) + QStringLiteral("web_template/");
}

void CWebAlbumTemplates::SetTemplateRoot(const QString& root)
{
    m_rootOverride = root.isEmpty() ? QString() : qfu::withTrailingSlash(root);
}

BOOL CWebAlbumTemplates::LoadTemplates()
{
    qDeleteAll(m_templates);
    m_templates.clear();
    m_root = m_rootOverride.isEmpty() ? GetTemplateRoot() : m_rootOverride;
    const QFileInfoList folders =
        QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& folder : folders) {
        if (folder.isHidden())
            continue;
        auto* t = new WebAlbumTemplate;
        t->name = folder.fileName();
        const QFileInfoList sheets = QDir(folder.filePath() + QStringLiteral("/styles"))
                                         .entryInfoList({QStringLiteral("*.css")}, QDir::Files, QDir::Name);
        for (const QFileInfo& sheet : sheets)
            t->styles << sheet.completeBaseName();
        m_templates << t;
    }
    return TRUE;
}

const WebAlbumTemplate* CWebAlbumTemplates::GetTemplate(int index) const
{
    return index >= 0 && index < m_templates.size() ? m_templates[index] : nullptr;
}

int CWebAlbumTemplates::GetStyleCount() const
{
    int n = 0;
    for (const WebAlbumTemplate* t : m_templates)
        n += t->styles.isEmpty() ? 1 : int(t->styles.size());
    return n;
}

BOOL CWebAlbumTemplates::FindStyle(int flat, int& templateIndex, int& styleIndex) const
{
    templateIndex = 0;
    styleIndex = -1;
    if (flat < 0 || m_templates.isEmpty())
        return FALSE;
    int sum = 0;
    for (int i = 0; i < m_templates.size(); ++i) {
        const int width = m_templates[i]->styles.isEmpty() ? 1 : int(m_templates[i]->styles.size());
        if (flat >= sum && flat < sum + width) {
            templateIndex = i;
            styleIndex = flat - sum;
            return TRUE;
        }
        sum += width;
    }
    return FALSE;
}

const WebAlbumTemplate* CWebAlbumTemplates::resolve(int flat, int& style) const
{
    int t = 0;
    FindStyle(flat, t, style);
    const WebAlbumTemplate* tpl = GetTemplate(t);
    // A style index outside the template's styles means its first or last.
    if (tpl && !tpl->styles.isEmpty())
        style = qBound(0, style, int(tpl->styles.size()) - 1);
    return tpl;
}

QString CWebAlbumTemplates::GetStylePreviewPath(int flat) const
{
    int s = -1;
    const WebAlbumTemplate* tpl = resolve(flat, s);
    if (!tpl)
        return {};
    if (tpl->styles.isEmpty())
        return m_root + tpl->name + QStringLiteral("/preview.jpg");
    return m_root + tpl->name + QStringLiteral("/preview-") + tpl->styles[s] + QStringLiteral(".jpg");
}

QString CWebAlbumTemplates::GetStyleDisplayName(int flat) const
{
    int s = -1;
    const WebAlbumTemplate* tpl = resolve(flat, s);
    if (!tpl)
        return {};
    if (tpl->styles.isEmpty())
        return tpl->name;
    return tpl->name + QLatin1Char('(') + tpl->styles[s] + QLatin1Char(')');
}

BOOL CWebAlbumTemplates::SelectStyle(int flat)
{
    return FindStyle(flat, m_selectedTemplate, m_selectedStyle);
}

const WebAlbumTemplate* CWebAlbumTemplates::GetSelectedTemplate() const
{
    return GetTemplate(m_selectedTemplate);
}

QString CWebAlbumTemplates::GetOutputFolder()
{
    if (m_outputFolder.isEmpty()) {
        // A folder the user sees and keeps (the temporary base is hidden and
        // cleaned): the pictures folder, else the home folder.
        QString base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (base.isEmpty())
            base = QDir::homePath();
        m_outputFolder = qfu::joinPath(base, QStringLiteral("WebSlideshow"));
    }
    return m_outputFolder;
}

BOOL CWebAlbumTemplates::GetSettings(WEBALBUMSETTINGS& settings) const
{
    WEBALBUMSETTINGS s;
    if (const WebAlbumTemplate* tpl = GetSelectedTemplate()) {
        if (!tpl->styles.isEmpty())
            s.styleFile = tpl->styles[qBound(0, m_selectedStyle, int(tpl->styles.size()) - 1)] + QStringLiteral(".css");
        s.templateFolder = m_root + tpl->name;
        const QString ini = s.templateFolder + QStringLiteral("/default.ini");
        if (QFileInfo::exists(ini)) {
            s.flash = readDefaultValue(ini, QStringLiteral("Flash")).toInt();
            parsePair(readDefaultValue(ini, QStringLiteral("Size")), s.rows, s.columns);
            parsePair(readDefaultValue(ini, QStringLiteral("Thumb")), s.thumbWidth, s.thumbHeight);
            parsePair(readDefaultValue(ini, QStringLiteral("Slide")), s.slideWidth, s.slideHeight);
        }
    }
    settings = s;
    return TRUE;
}

BOOL CWebAlbumTemplates::Generate(const WEBALBUMSETTINGS& settings, WebAlbumReport* report)
{
    m_settings = settings;
    return GenerateWebAlbum(m_settings, report) == 0 ? TRUE : FALSE;
}
