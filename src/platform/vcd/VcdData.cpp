#include "platform/vcd/VcdData.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

constexpr std::size_t kStreamBuffer = 131072;

// A file read through stdio with a buffer of its own.
class FileSourceOps final : public VcdDataSourceOps {
public:
    FileSourceOps(QString path, std::uint32_t size) : m_path(std::move(path)), m_size(size) {}
    ~FileSourceOps() override { close(); }

    int open() override
    {
        m_file = std::fopen(QFile::encodeName(m_path).constData(), "rb");
        if (!m_file)
            return 1;
        m_buffer.resize(kStreamBuffer);
        std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
        return 0;
    }
    int seek(std::uint32_t position) override
    {
        return m_file && std::fseek(m_file, long(position), SEEK_SET) == 0 ? 0 : -1;
    }
    std::uint32_t stat() override { return m_size; }
    std::size_t read(void* buffer, std::size_t bytes) override
    {
        if (!m_file)
            return 0;
        const std::size_t n = std::fread(buffer, 1, bytes, m_file);
        if (n < bytes)
            std::clearerr(m_file); // later reads (after a seek) work again
        return n;
    }
    void close() override
    {
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
        m_buffer.clear();
        m_buffer.shrink_to_fit();
    }
    int remove() override
    {
        close();
        return QFile::remove(m_path) ? 0 : -1;
    }

private:
    QString m_path;
    std::uint32_t m_size;
    std::FILE* m_file = nullptr;
    std::vector<char> m_buffer;
};

class BufferSourceOps final : public VcdDataSourceOps {
public:
    explicit BufferSourceOps(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    int open() override { m_pos = 0; return 0; }
    int seek(std::uint32_t position) override
    {
        m_pos = position;
        return 0;
    }
    std::uint32_t stat() override { return std::uint32_t(m_bytes.size()); }
    std::size_t read(void* buffer, std::size_t bytes) override
    {
        if (m_pos >= m_bytes.size())
            return 0;
        const std::size_t n = std::min(bytes, m_bytes.size() - m_pos);
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    void close() override {}
    int remove() override
    {
        m_bytes.clear();
        m_bytes.shrink_to_fit();
        return 0;
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

class FileSinkOps final : public VcdDataSinkOps {
public:
    explicit FileSinkOps(QString path) : m_path(std::move(path)) {}
    ~FileSinkOps() override { close(); }

    int open() override
    {
        m_file = std::fopen(QFile::encodeName(m_path).constData(), "wb");
        if (!m_file) {
            Fail();
            return 1;
        }
        m_buffer.resize(kStreamBuffer);
        std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
        return 0;
    }
    int seek(std::uint64_t position) override
    {
        if (m_file && std::fseek(m_file, long(position), SEEK_SET) == 0)
            return 0;
        Fail();
        return -1;
    }
    std::size_t write(const void* buffer, std::size_t bytes) override
    {
        if (!m_file)
            return 0;
        const std::size_t n = std::fwrite(buffer, 1, bytes, m_file);
        if (n < bytes)
            Fail();
        return n;
    }
    int close() override
    {
        if (!m_file)
            return 0;
        const bool bad = std::ferror(m_file) != 0;
        errno = 0;
        const bool closeFailed = std::fclose(m_file) != 0;
        if (closeFailed)
            Fail();
        m_file = nullptr;
        m_buffer.clear();
        m_buffer.shrink_to_fit();
        return bad || closeFailed ? -1 : 0;
    }
    QString errorText() const override { return m_error; }

private:
    void Fail()
    {
        const int e = errno;
        m_error = QStringLiteral("%1: %2").arg(m_path, e ? QString::fromLocal8Bit(std::strerror(e))
                                                        : QStringLiteral("write error"));
    }

    QString m_path;
    std::FILE* m_file = nullptr;
    std::vector<char> m_buffer;
    QString m_error;
};

} // namespace

VcdDataSource::VcdDataSource(std::unique_ptr<VcdDataSourceOps> ops) : m_ops(std::move(ops)) {}

VcdDataSource::~VcdDataSource()
{
    Close();
}

bool VcdDataSource::EnsureOpen()
{
    if (m_open)
        return true;
    if (m_ops->open() != 0)
        return false;
    m_open = true;
    m_position = 0;
    return true;
}

int VcdDataSource::Seek(std::uint32_t position)
{
    if (!EnsureOpen())
        return -1;
    if (position == m_position)
        return 0;
    m_position = position;
    return m_ops->seek(position);
}

std::size_t VcdDataSource::Read(void* buffer, std::size_t size, std::size_t count)
{
    if (!EnsureOpen())
        return 0;
    const std::size_t n = m_ops->read(buffer, size * count);
    m_position += std::uint32_t(n);
    return n;
}

std::uint32_t VcdDataSource::Stat()
{
    if (!EnsureOpen())
        return 0;
    return m_ops->stat();
}

void VcdDataSource::Close()
{
    if (!m_open)
        return;
    m_ops->close();
    m_open = false;
    m_position = 0;
}

int VcdDataSource::Delete()
{
    Close();
    return m_ops->remove();
}

std::unique_ptr<VcdDataSource> FileSourceOpen(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.size() > qint64(UINT32_MAX))
        return nullptr;
    return std::make_unique<VcdDataSource>(std::make_unique<FileSourceOps>(path, std::uint32_t(info.size())));
}

std::unique_ptr<VcdDataSource> BufferSourceOpen(std::vector<std::uint8_t> bytes)
{
    if (bytes.size() > UINT32_MAX)
        return nullptr;
    return std::make_unique<VcdDataSource>(std::make_unique<BufferSourceOps>(std::move(bytes)));
}

VcdDataSink::VcdDataSink(std::unique_ptr<VcdDataSinkOps> ops, unsigned outputFlags)
    : m_ops(std::move(ops)), m_enabled((outputFlags & VcdOutputImageFiles) != 0)
{
}

VcdDataSink::~VcdDataSink()
{
    Close();
}

bool VcdDataSink::EnsureOpen()
{
    if (m_open)
        return true;
    if (m_failed || m_ops->open() != 0) {
        m_failed = true;
        return false;
    }
    m_open = true;
    m_position = 0;
    return true;
}

int VcdDataSink::Seek(std::uint64_t position)
{
    if (!m_enabled)
        return 0;
    if (!EnsureOpen())
        return -1;
    if (position == m_position)
        return 0;
    m_position = position;
    const int r = m_ops->seek(position);
    if (r != 0)
        m_failed = true;
    return r;
}

std::size_t VcdDataSink::Write(const void* buffer, std::size_t size, std::size_t count)
{
    if (!m_enabled || !EnsureOpen())
        return 0;
    const std::size_t n = m_ops->write(buffer, size * count);
    if (n < size * count)
        m_failed = true;
    m_position += n;
    return n;
}

std::size_t VcdDataSink::Printf(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n <= 0)
        return 0;
    return Write(text, 1, std::min<std::size_t>(std::size_t(n), sizeof text - 1));
}

int VcdDataSink::Close()
{
    if (!m_open)
        return m_failed ? -1 : 0;
    const int r = m_ops->close();
    m_open = false;
    m_position = 0;
    if (r != 0)
        m_failed = true;
    return m_failed ? -1 : 0;
}

std::unique_ptr<VcdDataSink> FileSinkOpen(const QString& path, unsigned outputFlags)
{
    return std::make_unique<VcdDataSink>(std::make_unique<FileSinkOps>(path), outputFlags);
}

void VcdPaddedCopy(std::uint8_t* dst, std::string_view text, std::size_t n)
{
    const std::size_t k = std::min(n, text.size());
    std::memcpy(dst, text.data(), k);
    std::memset(dst + k, ' ', n - k);
}

std::string VcdCutText(std::string_view text, std::size_t n)
{
    if (text.size() <= n)
        return std::string(text);
    std::size_t k = n;
    // Step back over continuation bytes so no character is cut in half.
    while (k > 0 && (std::uint8_t(text[k]) & 0xC0) == 0x80)
        --k;
    return std::string(text.substr(0, k));
}

std::string VcdUpperCase(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::vector<std::string> VcdSplit(std::string_view text, char delimiter)
{
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i <= text.size()) {
        const std::size_t j = std::min(text.find(delimiter, i), text.size());
        if (j > i)
            pieces.emplace_back(text.substr(i, j - i));
        i = j + 1;
    }
    return pieces;
}

std::string VcdJoin(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string s;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            s += separator;
        s += pieces[i];
    }
    return s;
}
