#include "platform/vcd/IsoFs.h"

#include "platform/vcd/VcdData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <deque>

namespace {

void PutBoth32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = std::uint8_t(v >> (8 * i));
        p[7 - i] = std::uint8_t(v >> (8 * i));
    }
}

void PutBoth16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = p[3] = std::uint8_t(v);
    p[1] = p[2] = std::uint8_t(v >> 8);
}

struct Date {
    int year, month, day, hour, minute, second;
};

Date FixedDate()
{
    using namespace std::chrono;
    const sys_seconds tp{seconds{kIsoTimeStamp}};
    const sys_days day = floor<days>(tp);
    const year_month_day ymd{day};
    const hh_mm_ss hms{tp - day};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(hms.hours().count()),
            int(hms.minutes().count()), int(hms.seconds().count())};
}

constexpr char kSystemId[] = "CD-RTOS CD-BRIDGE";
constexpr char kPreparerId[] = "KQ_VCD VERSION 1.0";

} // namespace

// --- bitmap ---

void IsoBitmap::Set(std::uint32_t sector)
{
    const std::size_t byte = sector / 8;
    if (byte >= m_bits.size())
        m_bits.resize((byte / 16 + 1) * 16, 0);
    m_bits[byte] |= std::uint8_t(1u << (sector % 8));
}

bool IsoBitmap::IsUsed(std::uint32_t sector) const
{
    const std::size_t byte = sector / 8;
    return byte < m_bits.size() && (m_bits[byte] >> (sector % 8)) & 1;
}

void IsoBitmap::Clear(std::uint32_t start, std::uint32_t count)
{
    for (std::uint32_t s = start; s < start + count; ++s)
        if (s / 8 < m_bits.size())
            m_bits[s / 8] &= std::uint8_t(~(1u << (s % 8)));
}

std::int64_t IsoBitmap::HighestUsed() const
{
    for (std::size_t i = m_bits.size(); i-- > 0;)
        if (m_bits[i])
            for (int b = 7; b >= 0; --b)
                if ((m_bits[i] >> b) & 1)
                    return std::int64_t(i) * 8 + b;
    return -1;
}

std::int64_t IsoBitmap::Allocate(std::int64_t start, std::uint32_t count)
{
    if (count == 0)
        count = 1;
    if (start < 0) {
        std::uint32_t s = 0;
        for (;;) {
            std::uint32_t run = 0;
            while (run < count && !IsUsed(s + run))
                ++run;
            if (run == count)
                break;
            s += run + 1;
        }
        start = s;
    } else {
        for (std::uint32_t i = 0; i < count; ++i)
            if (IsUsed(std::uint32_t(start) + i))
                return -1;
    }
    for (std::uint32_t i = 0; i < count; ++i)
        Set(std::uint32_t(start) + i);
    return start;
}

// --- directory tree ---

IsoDirectory::IsoDirectory() : m_root(std::make_unique<IsoNode>())
{
    m_root->is_dir = true;
    m_root->xa_attributes = XaAttrDirectory;
}

IsoNode* IsoDirectory::Child(IsoNode* dir, std::string_view name)
{
    for (auto& c : dir->children)
        if (c->name == name)
            return c.get();
    return nullptr;
}

void IsoDirectory::Sort(IsoNode* dir)
{
    // std::string compares bytes as unsigned chars (char_traits<char>::lt).
    std::stable_sort(dir->children.begin(), dir->children.end(),
                     [](const auto& a, const auto& b) { return a->name < b->name; });
}

IsoNode* IsoDirectory::Find(std::string_view path)
{
    IsoNode* n = m_root.get();
    for (const std::string& part : VcdSplit(path, '/')) {
        n = n->is_dir ? Child(n, part) : nullptr;
        if (!n)
            return nullptr;
    }
    return n;
}

int IsoDirectory::Mkdir(std::string_view path)
{
    std::vector<std::string> parts = VcdSplit(path, '/');
    if (parts.empty())
        return -1;
    const std::string name = parts.back();
    parts.pop_back();
    IsoNode* parent = Find(VcdJoin(parts, "/"));
    if (!parent || !parent->is_dir || Child(parent, name))
        return -1;
    Attach(parent, name, XaAttrDirectory)->is_dir = true;
    return 0;
}

IsoNode* IsoDirectory::Attach(IsoNode* parent, const std::string& name, std::uint16_t attributes)
{
    auto node = std::make_unique<IsoNode>();
    IsoNode* added = node.get();
    node->name = name;
    node->xa_attributes = attributes;
    node->parent = parent;
    parent->children.push_back(std::move(node));
    Sort(parent);
    return added;
}

int IsoDirectory::Mkfile(std::string_view path, std::uint32_t extent, std::uint32_t size, bool form2,
                         std::uint8_t file_number)
{
    const std::vector<std::string> parts = VcdSplit(path, '/');
    if (parts.empty())
        return -1;
    IsoNode* dir = m_root.get();
    std::vector<std::string> walked;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        walked.push_back(parts[i]);
        IsoNode* next = Child(dir, parts[i]);
        if (!next) {
            if (Mkdir(VcdJoin(walked, "/")) != 0)
                return -1;
            next = Child(dir, parts[i]);
        }
        if (!next->is_dir)
            return -1;
        dir = next;
    }
    if (Child(dir, parts.back()))
        return -1;
    IsoNode* node = Attach(dir, parts.back(), form2 ? XaAttrForm2 : XaAttrForm1);
    node->version = 1;
    node->xa_file_number = file_number;
    node->extent = extent;
    node->size = size;
    return 0;
}

std::uint32_t IsoDirectory::RecordLength(std::size_t name_len)
{
    const std::size_t l = name_len ? name_len : 1;
    std::uint32_t r = std::uint32_t(33 + l);
    if (r & 1)
        ++r;
    r += 14;
    return (r + 1) & ~1u;
}

std::string IsoDirectory::RecordName(const IsoNode& n)
{
    return n.is_dir ? n.name : n.name + ";" + std::to_string(n.version);
}

std::uint32_t IsoDirectory::ComputeSize(IsoNode* dir)
{
    std::uint32_t total = 96; // "." and ".."
    for (auto& c : dir->children) {
        const std::uint32_t r = RecordLength(RecordName(*c).size());
        if (kIsoBlock - total % kIsoBlock < r)
            total = (total / kIsoBlock + 1) * kIsoBlock;
        total += r;
    }
    dir->size = std::uint32_t((total + kIsoBlock - 1) / kIsoBlock * kIsoBlock);
    std::uint32_t sectors = dir->size / kIsoBlock;
    for (auto& c : dir->children)
        if (c->is_dir)
            sectors += ComputeSize(c.get());
    return sectors;
}

std::uint32_t IsoDirectory::DirectorySectors()
{
    return ComputeSize(m_root.get());
}

std::uint32_t IsoDirectory::WriteRecord(std::uint8_t* out, const IsoNode& node, std::string_view name,
                                        std::uint32_t extent, std::uint32_t size, bool with_xa)
{
    static const Date date = FixedDate();
    const std::size_t l = name.empty() ? 1 : name.size();
    const std::uint32_t r = with_xa ? RecordLength(name.size()) : 34;
    std::memset(out, 0, r);
    out[0] = std::uint8_t(r);
    PutBoth32(out + 2, extent);
    PutBoth32(out + 10, size);
    out[18] = std::uint8_t(date.year - 1900);
    out[19] = std::uint8_t(date.month);
    out[20] = std::uint8_t(date.day);
    out[21] = std::uint8_t(date.hour);
    out[22] = std::uint8_t(date.minute);
    out[23] = std::uint8_t(date.second);
    out[25] = node.is_dir ? 2 : 0;
    PutBoth16(out + 28, 1);
    out[32] = std::uint8_t(l);
    if (!name.empty())
        std::memcpy(out + 33, name.data(), name.size());
    if (with_xa) {
        std::uint8_t* su = out + 33 + l + ((33 + l) & 1);
        su[4] = std::uint8_t(node.xa_attributes >> 8);
        su[5] = std::uint8_t(node.xa_attributes);
        su[6] = 'X';
        su[7] = 'A';
        su[8] = node.xa_file_number;
    }
    return r;
}

void IsoDirectory::WriteDirectories(std::uint8_t* buffer, std::uint32_t first)
{
    ComputeSize(m_root.get());
    // Extents in depth-first order.
    std::uint32_t next = first;
    std::vector<IsoNode*> order;
    std::vector<IsoNode*> stack{m_root.get()};
    while (!stack.empty()) {
        IsoNode* d = stack.back();
        stack.pop_back();
        d->extent = next;
        next += d->size / kIsoBlock;
        order.push_back(d);
        for (auto it = d->children.rbegin(); it != d->children.rend(); ++it)
            if ((*it)->is_dir)
                stack.push_back(it->get());
    }
    for (IsoNode* d : order) {
        std::uint8_t* out = buffer + std::size_t(d->extent - first) * kIsoBlock;
        std::memset(out, 0, d->size);
        const IsoNode* parent = d->parent ? d->parent : d;
        std::uint32_t pos = WriteRecord(out, *d, std::string_view("\0", 1), d->extent, d->size, true);
        pos += WriteRecord(out + pos, *d, std::string_view("\1", 1), parent->extent, parent->size, true);
        for (auto& c : d->children) {
            const std::string name = RecordName(*c);
            const std::uint32_t r = RecordLength(name.size());
            if (kIsoBlock - pos % kIsoBlock < r)
                pos = std::uint32_t((pos / kIsoBlock + 1) * kIsoBlock);
            pos += WriteRecord(out + pos, *c, name, c->extent, c->size, true);
        }
    }
}

std::uint32_t IsoDirectory::PathTableSize() const
{
    std::uint32_t size = 0;
    std::deque<const IsoNode*> queue{m_root.get()};
    while (!queue.empty()) {
        const IsoNode* d = queue.front();
        queue.pop_front();
        const std::size_t l = d->name.empty() ? 1 : d->name.size();
        size += std::uint32_t(8 + l + (l & 1));
        for (auto& c : d->children)
            if (c->is_dir)
                queue.push_back(c.get());
    }
    return size;
}

std::uint32_t IsoDirectory::WritePathTables(std::uint8_t* lt, std::uint8_t* mt)
{
    std::uint32_t pos = 0;
    std::uint16_t number = 0;
    std::deque<IsoNode*> queue{m_root.get()};
    while (!queue.empty()) {
        IsoNode* d = queue.front();
        queue.pop_front();
        d->path_table_number = ++number;
        const std::uint16_t parent = d->parent ? d->parent->path_table_number : 1;
        const std::size_t l = d->name.empty() ? 1 : d->name.size();
        const std::uint32_t r = std::uint32_t(8 + l + (l & 1));
        if (pos + r <= kIsoBlock) {
            for (std::uint8_t* t : {lt, mt}) {
                std::memset(t + pos, 0, r);
                t[pos] = std::uint8_t(l);
                std::memcpy(t + pos + 8, d->name.data(), d->name.size());
            }
            for (int i = 0; i < 4; ++i) {
                lt[pos + 2 + i] = std::uint8_t(d->extent >> (8 * i));
                mt[pos + 5 - i] = std::uint8_t(d->extent >> (8 * i));
            }
            lt[pos + 6] = std::uint8_t(parent);
            lt[pos + 7] = std::uint8_t(parent >> 8);
            mt[pos + 6] = std::uint8_t(parent >> 8);
            mt[pos + 7] = std::uint8_t(parent);
        }
        pos += r;
        for (auto& c : d->children)
            if (c->is_dir)
                queue.push_back(c.get());
    }
    return pos;
}

// --- volume descriptors ---

void IsoWritePvd(std::uint8_t* b, std::string_view volume_id, std::string_view publisher_id,
                 std::string_view application_id, std::uint32_t volume_space_size, const IsoNode& root,
                 std::uint32_t l_table_sector, std::uint32_t m_table_sector, std::uint32_t path_table_size)
{
    std::memset(b, 0, kIsoBlock);
    b[0] = 1;
    std::memcpy(b + 1, "CD001", 5);
    b[6] = 1;
    VcdPaddedCopy(b + 8, kSystemId, 32);
    VcdPaddedCopy(b + 40, volume_id, 32);
    PutBoth32(b + 80, volume_space_size);
    PutBoth16(b + 120, 1);
    PutBoth16(b + 124, 1);
    PutBoth16(b + 128, 2048);
    PutBoth32(b + 132, path_table_size);
    for (int i = 0; i < 4; ++i) {
        b[140 + i] = std::uint8_t(l_table_sector >> (8 * i));
        b[151 - i] = std::uint8_t(m_table_sector >> (8 * i));
    }
    IsoDirectory::WriteRecord(b + 156, root, std::string_view("\0", 1), root.extent, root.size, false);
    VcdPaddedCopy(b + 190, "", 128);
    VcdPaddedCopy(b + 318, publisher_id, 128);
    VcdPaddedCopy(b + 446, kPreparerId, 128);
    VcdPaddedCopy(b + 574, application_id, 128);
    VcdPaddedCopy(b + 702, "", 37);
    VcdPaddedCopy(b + 739, "", 37);
    VcdPaddedCopy(b + 776, "", 37);
    const Date d = FixedDate();
    char text[32];
    std::snprintf(text, sizeof text, "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d%2.2d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second, 0);
    std::memcpy(b + 813, text, 16);
    std::memcpy(b + 830, text, 16);
    std::memset(b + 847, '0', 16);
    std::memset(b + 864, '0', 16);
    b[881] = 1;
    std::memcpy(b + 1024, "CD-XA001", 8);
}

void IsoWriteTerminator(std::uint8_t* b)
{
    std::memset(b, 0, kIsoBlock);
    b[0] = 255;
    std::memcpy(b + 1, "CD001", 5);
    b[6] = 1;
}
