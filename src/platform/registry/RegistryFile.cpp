#include "platform/registry/RegistryFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sys/stat.h>

namespace qfu::reg {

namespace {

const char* const kFormat = "glennary-registry";
const int kVersion = 1;

struct TypeName {
    DWORD type;
    const char* name;
};
const TypeName kTypeNames[] = {
    {REG_NONE, "REG_NONE"},     {REG_SZ, "REG_SZ"},       {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
    {REG_BINARY, "REG_BINARY"}, {REG_DWORD, "REG_DWORD"}, {REG_MULTI_SZ, "REG_MULTI_SZ"},
};

QJsonValue typeToJson(DWORD type)
{
    for (const TypeName& t : kTypeNames)
        if (t.type == type)
            return QString::fromLatin1(t.name);
    return double(type);
}

bool typeFromJson(const QJsonValue& v, DWORD* type)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d < 0 || d > 0xffffffffu || d != double(DWORD(d)))
            return false;
        *type = DWORD(d);
        return true;
    }
    const QString s = v.toString();
    for (const TypeName& t : kTypeNames)
        if (s == QLatin1String(t.name)) {
            *type = t.type;
            return true;
        }
    return false;
}

bool isUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A string value is written as text only when the text gives back exactly the
// stored bytes: UTF-8 with one terminating zero and no zero inside. Anything
// else (no terminating zero, stray bytes) is kept as hex so it reads back as
// it was stored.
bool isPlainString(const QByteArray& data)
{
    if (data.isEmpty() || data.back() != '\0')
        return false;
    const QByteArray text = data.left(data.size() - 1);
    return !text.contains('\0') && isUtf8(text);
}

QByteArray encodeMultiString(const QStringList& list)
{
    QByteArray out;
    for (const QString& s : list) {
        out += s.toUtf8();
        out += '\0';
    }
    out += '\0';
    return out;
}

bool decodeMultiString(const QByteArray& data, QStringList* list)
{
    if (data.size() < 1 || data.back() != '\0')
        return false;
    QStringList out;
    QByteArray body = data.left(data.size() - 1);
    while (!body.isEmpty()) {
        const qsizetype zero = body.indexOf('\0');
        if (zero <= 0)
            return false; // an empty string inside, or no terminator
        out << QString::fromUtf8(body.left(zero));
        body = body.mid(zero + 1);
    }
    if (encodeMultiString(out) != data)
        return false;
    *list = out;
    return true;
}

QJsonObject valueToJson(const Value& v)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), v.name);
    o.insert(QStringLiteral("type"), typeToJson(v.type));
    QStringList strings;
    if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && isPlainString(v.data)) {
        o.insert(QStringLiteral("string"), QString::fromUtf8(v.data.left(v.data.size() - 1)));
    } else if (v.type == REG_DWORD && v.data.size() == 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(v.data.constData());
        o.insert(QStringLiteral("dword"), double(DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24));
    } else if (v.type == REG_MULTI_SZ && decodeMultiString(v.data, &strings)) {
        o.insert(QStringLiteral("strings"), QJsonArray::fromStringList(strings));
    } else {
        o.insert(QStringLiteral("hex"), QString::fromLatin1(v.data.toHex()));
    }
    return o;
}

bool valueFromJson(const QJsonObject& o, Value* v)
{
    if (!o.value(QStringLiteral("name")).isString() || !typeFromJson(o.value(QStringLiteral("type")), &v->type))
        return false;
    v->name = o.value(QStringLiteral("name")).toString();
    if (o.contains(QStringLiteral("string"))) {
        v->data = o.value(QStringLiteral("string")).toString().toUtf8();
        v->data += '\0';
    } else if (o.contains(QStringLiteral("dword"))) {
        const double d = o.value(QStringLiteral("dword")).toDouble(-1);
        if (d < 0 || d > 0xffffffffu || d != double(DWORD(d)))
            return false;
        const DWORD n = DWORD(d);
        const char b[4] = {char(n & 0xff), char((n >> 8) & 0xff), char((n >> 16) & 0xff), char(n >> 24)};
        v->data = QByteArray(b, 4);
    } else if (o.contains(QStringLiteral("strings"))) {
        QStringList list;
        for (const QJsonValue& s : o.value(QStringLiteral("strings")).toArray()) {
            if (!s.isString())
                return false;
            list << s.toString();
        }
        v->data = encodeMultiString(list);
    } else {
        const QByteArray hex = o.value(QStringLiteral("hex")).toString().toLatin1();
        if (hex.size() % 2 != 0)
            return false;
        v->data = QByteArray::fromHex(hex);
        if (v->data.size() * 2 != hex.size())
            return false;
    }
    return true;
}

QJsonObject keyToJson(const Key& k)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), k.name);
    QJsonArray values;
    for (const Value& v : k.values)
        values.append(valueToJson(v));
    o.insert(QStringLiteral("values"), values);
    QJsonArray keys;
    for (const Key& sub : k.subKeys)
        keys.append(keyToJson(sub));
    o.insert(QStringLiteral("keys"), keys);
    return o;
}

bool keyFromJson(const QJsonObject& o, Key* k, int depth)
{
    // The store never nests this deep; a deeper document is not one of ours.
    if (depth > 512)
        return false;
    k->name = o.value(QStringLiteral("name")).toString();
    for (const QJsonValue& jv : o.value(QStringLiteral("values")).toArray()) {
        Value v;
        if (!jv.isObject() || !valueFromJson(jv.toObject(), &v))
            return false;
        if (Value* same = k->findValue(v.name))
            *same = v;
        else
            k->values.push_back(v);
    }
    for (const QJsonValue& jk : o.value(QStringLiteral("keys")).toArray()) {
        if (!jk.isObject())
            return false;
        Key sub;
        if (!keyFromJson(jk.toObject(), &sub, depth + 1) || sub.name.isEmpty() || sub.name.contains(QLatin1Char('\\')))
            return false;
        if (k->findSubKey(sub.name))
            return false;
        k->addSubKey(sub.name) = std::move(sub);
    }
    return true;
}

} // namespace

FileStamp stampOf(const QString& path)
{
    FileStamp s;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.changeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.modifyNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.size = qint64(st.st_size);
    return s;
}

QByteArray encodeTree(const QString& rootName, const Key& root)
{
    QJsonObject doc;
    doc.insert(QStringLiteral("format"), QLatin1String(kFormat));
    doc.insert(QStringLiteral("version"), kVersion);
    doc.insert(QStringLiteral("root"), rootName);
    doc.insert(QStringLiteral("key"), keyToJson(root));
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}

bool decodeTree(const QByteArray& bytes, Key* root, QString* error)
{
    *root = Key();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (doc.isNull()) {
        *error = parseError.errorString();
        return false;
    }
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != QLatin1String(kFormat)) {
        *error = QStringLiteral("not a settings store file");
        return false;
    }
    if (o.value(QStringLiteral("version")).toInt() != kVersion) {
        *error = QStringLiteral("unknown settings store version");
        return false;
    }
    Key read;
    if (!keyFromJson(o.value(QStringLiteral("key")).toObject(), &read, 0)) {
        *error = QStringLiteral("malformed key or value");
        return false;
    }
    read.name.clear();
    *root = std::move(read);
    return true;
}

bool readTreeFile(const QString& path, Key* root, QString* error)
{
    *root = Key();
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    return decodeTree(f.readAll(), root, error);
}

bool writeTreeFile(const QString& path, const QString& rootName, const Key& root, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    const QByteArray bytes = encodeTree(rootName, root);
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace qfu::reg
