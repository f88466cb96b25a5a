#include "platform/xml/XMLParse.h"

#include <QFile>

#include <pugixml.hpp>

struct CXMLParse::Doc {
    pugi::xml_document document;
};

namespace {

// The first element an expression selects; an expression that selects an
// attribute or text node yields the element that holds it.
int selectElement(const pugi::xml_document& doc, const QString& xpath, pugi::xml_node& out)
{
    const QByteArray query = xpath.toUtf8();
    try {
        const pugi::xpath_node hit = doc.select_node(query.constData());
        pugi::xml_node node = hit.node();
        if (!node && hit.attribute())
            node = hit.parent();
        if (node && node.type() != pugi::node_element)
            node = node.parent();
        if (!node || node.type() != pugi::node_element)
            return XML_NO_ELEMENT;
        out = node;
        return XML_OK;
    } catch (const pugi::xpath_exception&) {
        return XML_BAD_PATH;
    }
}

} // namespace

CXMLParse::CXMLParse() = default;
CXMLParse::~CXMLParse() = default;

BOOL CXMLParse::InitXMLParse(const QString& path)
{
    m_doc.reset();
    m_path.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FALSE;
    const QByteArray data = file.readAll();
    auto doc = std::make_unique<Doc>();
    const pugi::xml_parse_result parsed = doc->document.load_buffer(data.constData(), size_t(data.size()));
    if (!parsed)
        return FALSE;
    m_doc = std::move(doc);
    m_path = path;
    return TRUE;
}

BOOL CXMLParse::IsLoaded() const
{
    return m_doc ? TRUE : FALSE;
}

QString CXMLParse::GetPath() const
{
    return m_path;
}

int CXMLParse::GetElementAttribute(const QString& xpath, const QString& attribute, QString& value) const
{
    if (!m_doc)
        return XML_NOT_LOADED;
    pugi::xml_node node;
    if (const int r = selectElement(m_doc->document, xpath, node))
        return r;
    const QByteArray name = attribute.toUtf8();
    const pugi::xml_attribute attr = node.attribute(name.constData());
    if (!attr)
        return XML_NO_ATTRIBUTE;
    value = QString::fromUtf8(attr.value());
    return XML_OK;
}

int CXMLParse::GetElementAttributeInt(const QString& xpath, const QString& attribute, int& value) const
{
    QString text;
    if (const int r = GetElementAttribute(xpath, attribute, text))
        return r;
    int parsed = 0;
    if (!ParseInt(text, parsed))
        return XML_BAD_VALUE;
    value = parsed;
    return XML_OK;
}

int CXMLParse::GetElementAttributeColor(const QString& xpath, const QString& attribute, COLORREF& value) const
{
    QString text;
    if (const int r = GetElementAttribute(xpath, attribute, text))
        return r;
    COLORREF parsed = 0;
    if (!ParseColor(text, parsed))
        return XML_BAD_VALUE;
    value = parsed;
    return XML_OK;
}

int CXMLParse::GetElementText(const QString& xpath, QString& text) const
{
    if (!m_doc)
        return XML_NOT_LOADED;
    pugi::xml_node node;
    if (const int r = selectElement(m_doc->document, xpath, node))
        return r;
    text = QString::fromUtf8(node.child_value()).trimmed();
    if (text.isEmpty()) {
        // child_value() reads only plain text children; CDATA counts too.
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_cdata || child.type() == pugi::node_pcdata) {
                text = QString::fromUtf8(child.value()).trimmed();
                break;
            }
        }
    }
    return XML_OK;
}

bool CXMLParse::ParseInt(const QString& text, int& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // Hexadecimal values fill the whole 32 bits (0xFFFFFFFF is -1).
        const qulonglong u = t.mid(2).toULongLong(&ok, 16);
        if (!ok || u > 0xFFFFFFFFull)
            return false;
        value = int(std::uint32_t(u));
        return true;
    }
    v = t.toLongLong(&ok, 10);
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int(v);
    return true;
}

bool CXMLParse::ParseColor(const QString& text, COLORREF& value)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#'))) {
        if (t.size() != 7)
            return false;
        bool ok = false;
        const uint rgb = t.mid(1).toUInt(&ok, 16);
        if (!ok)
            return false;
        value = RGB(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
        return true;
    }
    if (t.contains(QLatin1Char(','))) {
        const QStringList parts = t.split(QLatin1Char(','));
        if (parts.size() != 3)
            return false;
        int c[3];
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            c[i] = parts[i].trimmed().toInt(&ok, 10);
            if (!ok || c[i] < 0 || c[i] > 255)
                return false;
        }
        value = RGB(c[0], c[1], c[2]);
        return true;
    }
    int raw = 0;
    if (!ParseInt(t, raw))
        return false;
    value = COLORREF(raw);
    return true;
}
