#pragma once
// Where the Video CD image builder reads and writes bytes: data sources (the
// MPEG streams and extra files) and data sinks (the .bin and .cue files), each
// a thin wrapper over a record of operations with lazy opening and position
// tracking, plus the few text helpers the builder's fixed-width fields need.
//
// Sources and sinks belong to one thread at a time.

#include <QString>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// VcdOutputFlags of a run: what its image sink produces. The run owns the
// value and hands it to the sinks it creates (there is no process-wide word).
enum : unsigned {
    VcdOutputBurn = 1,       // sectors go on to the CD writer
    VcdOutputImageFiles = 2, // the .bin and .cue files are written
};

// The operations of one kind of data source. The destructor is the source's
// `free` operation.
class VcdDataSourceOps {
public:
    virtual ~VcdDataSourceOps() = default;
    virtual int open() = 0;                               // 0 on success
    virtual int seek(std::uint32_t position) = 0;         // absolute
    virtual std::uint32_t stat() = 0;                     // size in bytes
    virtual std::size_t read(void* buffer, std::size_t bytes) = 0;
    virtual void close() = 0;
    virtual int remove() = 0;                             // `delete`: 0 when removed
};

// A data source: every operation but Delete opens it first when it is closed
// (a failed open leaves it closed and the operation reads 0 bytes).
class VcdDataSource {
public:
    explicit VcdDataSource(std::unique_ptr<VcdDataSourceOps> ops);
    ~VcdDataSource(); // destroy: close, then free the operations

    VcdDataSource(const VcdDataSource&) = delete;
    VcdDataSource& operator=(const VcdDataSource&) = delete;

    // Moves to an absolute position; the operation runs only when the
    // position differs from the current one. 0 on success.
    int Seek(std::uint32_t position);
    // Reads size x count bytes; returns the bytes read.
    std::size_t Read(void* buffer, std::size_t size, std::size_t count);
    std::uint32_t Stat();
    void Close();
    int Delete();

    bool IsOpen() const { return m_open; }
    std::uint32_t Position() const { return m_position; }
    VcdDataSourceOps* Ops() const { return m_ops.get(); }

private:
    bool EnsureOpen();

    std::unique_ptr<VcdDataSourceOps> m_ops;
    bool m_open = false;
    std::uint32_t m_position = 0;
};

// A file source over path: null when the file's size cannot be read or the
// file is 4 GiB or larger (no Video CD holds such a file). The file is opened
// at first use with a 128 KiB stdio buffer.
std::unique_ptr<VcdDataSource> FileSourceOpen(const QString& path);

// A source over bytes held in memory (its delete operation drops them).
std::unique_ptr<VcdDataSource> BufferSourceOpen(std::vector<std::uint8_t> bytes);

// The operations of one kind of data sink; the destructor is `free`.
class VcdDataSinkOps {
public:
    virtual ~VcdDataSinkOps() = default;
    virtual int open() = 0;                                       // 0 on success
    virtual int seek(std::uint64_t position) = 0;                 // 0 on success
    virtual std::size_t write(const void* buffer, std::size_t bytes) = 0;
    virtual int close() = 0;                                      // 0 when all bytes reached the file
    // Why the last failed operation failed (empty when none did).
    virtual QString errorText() const { return {}; }
};

// A data sink. Every operation does nothing (and succeeds) unless the output
// flags it was made with hold VcdOutputImageFiles; otherwise each opens the
// sink first when it is closed.
class VcdDataSink {
public:
    VcdDataSink(std::unique_ptr<VcdDataSinkOps> ops, unsigned outputFlags);
    ~VcdDataSink(); // destroy: close, then free

    VcdDataSink(const VcdDataSink&) = delete;
    VcdDataSink& operator=(const VcdDataSink&) = delete;

    int Seek(std::uint64_t position);
    std::size_t Write(const void* buffer, std::size_t size, std::size_t count);
    // Formats into a 4096-byte buffer and writes the text; returns the bytes
    // written (0 when disabled or failed).
    std::size_t Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // 0 on success (also when closed or disabled); non-zero when closing lost
    // data (the file is then incomplete).
    int Close();

    bool IsEnabled() const { return m_enabled; }
    bool IsOpen() const { return m_open; }
    std::uint64_t Position() const { return m_position; }
    // True after an open, seek or write that failed; the reason is ErrorText.
    bool Failed() const { return m_failed; }
    QString ErrorText() const { return m_ops ? m_ops->errorText() : QString(); }

private:
    bool EnsureOpen();

    std::unique_ptr<VcdDataSinkOps> m_ops;
    bool m_enabled;
    bool m_open = false;
    bool m_failed = false;
    std::uint64_t m_position = 0;
};

// A file sink over path: opened at first use ("wb": created or truncated) with
// a 128 KiB stdio buffer.
std::unique_ptr<VcdDataSink> FileSinkOpen(const QString& path, unsigned outputFlags);

// Text helpers for the fixed-width fields of the image.

// Copies at most n bytes of text into dst and fills the rest of the n bytes
// with blanks; no terminator is written.
void VcdPaddedCopy(std::uint8_t* dst, std::string_view text, std::size_t n);
// text cut to at most n bytes, never inside a UTF-8 sequence.
std::string VcdCutText(std::string_view text, std::size_t n);
// ASCII letters of text in upper case, every other byte as it stands.
std::string VcdUpperCase(std::string_view text);
// The non-empty pieces of text between delimiters ("A//B" gives A and B).
std::vector<std::string> VcdSplit(std::string_view text, char delimiter);
std::string VcdJoin(const std::vector<std::string>& pieces, std::string_view separator);
