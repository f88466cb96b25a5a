#pragma once
// The ISO 9660 file system of track 1 (with CD-ROM XA attributes): the sector
// allocation bitmap, the directory tree with its records and path tables, and
// the volume descriptors.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kIsoBlock = 2048;

// One bit per sector of track 1 (1 = used).
class IsoBitmap {
public:
    // Allocates count sectors (0 counts as 1): at start, or with start -1 at the
    // lowest run of free sectors long enough. Returns the first sector, or -1
    // when a sector at the fixed start is used.
    std::int64_t Allocate(std::int64_t start, std::uint32_t count);
    bool IsUsed(std::uint32_t sector) const;
    void Clear(std::uint32_t start, std::uint32_t count);
    // The highest used sector, -1 when none is.
    std::int64_t HighestUsed() const;
    std::size_t Bytes() const { return m_bits.size(); }

private:
    void Set(std::uint32_t sector);
    std::vector<std::uint8_t> m_bits;
};

// XA attributes of directory records.
enum : std::uint16_t { XaAttrDirectory = 0x8D55, XaAttrForm1 = 0x0D55, XaAttrForm2 = 0x1555 };

struct IsoNode {
    bool is_dir = false;
    std::string name; // the root's is empty
    std::uint16_t version = 0;
    std::uint16_t xa_attributes = 0;
    std::uint8_t xa_file_number = 0;
    std::uint32_t extent = 0;
    std::uint32_t size = 0;
    std::uint16_t path_table_number = 0;
    IsoNode* parent = nullptr;
    std::vector<std::unique_ptr<IsoNode>> children; // sorted by name, byte by byte
};

class IsoDirectory {
public:
    IsoDirectory();

    // Adds a directory; every parent must exist. 0, or -1 when it cannot.
    int Mkdir(std::string_view path);
    // Adds a file, making missing directories on the way. 0, or -1 when the
    // file exists or a component names a file.
    int Mkfile(std::string_view path, std::uint32_t extent, std::uint32_t size, bool form2,
               std::uint8_t file_number);
    // Sizes every directory and returns the sectors all of them take.
    std::uint32_t DirectorySectors();
    // Gives the directories their extents from first on and writes their
    // records into buffer (DirectorySectors() x 2048 bytes).
    void WriteDirectories(std::uint8_t* buffer, std::uint32_t first);
    // Numbers the directories and writes the L and M path tables (one sector
    // each, zero-filled by the caller). Returns the size of one table, which
    // may exceed 2048 (then only the first 2048 bytes were written).
    std::uint32_t WritePathTables(std::uint8_t* l_table, std::uint8_t* m_table);
    // The path table size without writing (for the limit check).
    std::uint32_t PathTableSize() const;

    const IsoNode& Root() const { return *m_root; }
    IsoNode* Find(std::string_view path);

    // Length of a directory record whose name has name_len bytes.
    static std::uint32_t RecordLength(std::size_t name_len);
    // Writes one directory record (34 bytes + name + XA system use unless
    // with_xa is false); returns its length.
    static std::uint32_t WriteRecord(std::uint8_t* out, const IsoNode& node, std::string_view name,
                                     std::uint32_t extent, std::uint32_t size, bool with_xa);

private:
    IsoNode* Child(IsoNode* dir, std::string_view name);
    // Adds a child node in its sorted place.
    IsoNode* Attach(IsoNode* parent, const std::string& name, std::uint16_t attributes);
    static void Sort(IsoNode* dir);
    static std::string RecordName(const IsoNode& n);
    static std::uint32_t ComputeSize(IsoNode* dir);

    std::unique_ptr<IsoNode> m_root;
};

// The primary volume descriptor (sector 16).
void IsoWritePvd(std::uint8_t* buffer, std::string_view volume_id, std::string_view publisher_id,
                 std::string_view application_id, std::uint32_t volume_space_size, const IsoNode& root,
                 std::uint32_t l_table_sector, std::uint32_t m_table_sector, std::uint32_t path_table_size);
// The volume descriptor set terminator (sector 17).
void IsoWriteTerminator(std::uint8_t* buffer);

// The fixed time stamp of every date on the disc: 1978-07-14 00:00:00 UTC.
constexpr std::int64_t kIsoTimeStamp = 269222400;
