/*
 * Takes the bytes of a whole file apart into sections and puts sections together into a file.
 * Reading starts from fixed offsets: the number of variables gives the length of the header, and
 * the header gives the place of the runs of entities and of the tables. From AC1009 on, a checksum
 * and the last sentinel must be right as well. Writing goes the other way round, sections first
 * and header last, since only then are the offsets known. Both directions share the same offsets
 * and variable lists, so a change to these affects both.
 */
#include "filelayer/dwg/bytecoded/container.h"

#include "filelayer/dwg/crc.h"
#include "filelayer/dwg/stored_values.h"

#include <algorithm>

namespace vexal::dwg::bytecoded {
namespace {

using enum FileVersion;

// Entry i belongs to `Sections::tables[i]`. The offsets ascend, so a shorter header loses the last
// tables first.
struct TableFrame {
    std::size_t descriptorOffset;
    std::uint16_t identifier;  ///< in the auxiliary header
    Sentinel start;
};

// clang-format off
constexpr std::array<TableFrame, TABLE_COUNT> TABLE_FRAMES{{
    {0x02C,  1, {0xDB, 0xEF, 0xB3, 0xF0, 0xC7, 0x3E, 0x6D, 0xA6, 0xC9, 0xB6, 0x24, 0x5C, 0x4C, 0x6F, 0x32, 0xCB}},  // BLOCK
    {0x036,  2, {0x0E, 0xC4, 0x64, 0x6F, 0xBB, 0x1D, 0xD3, 0x8B, 0x00, 0x49, 0xC2, 0xEF, 0x18, 0xEA, 0x6F, 0xFB}},  // LAYER
    {0x040,  3, {0xE2, 0x3E, 0xC1, 0x82, 0x43, 0x9F, 0x61, 0x77, 0x50, 0xAB, 0xC7, 0x66, 0x96, 0x00, 0x06, 0x18}},  // STYLE
    {0x04A,  5, {0xAC, 0x90, 0x1A, 0xCA, 0x1C, 0xBD, 0x95, 0x15, 0x16, 0x16, 0x4C, 0x14, 0xCE, 0x18, 0x88, 0xAF}},  // LTYPE
    {0x054,  6, {0xC1, 0x3C, 0xAA, 0x56, 0x68, 0xF4, 0xB4, 0x1E, 0x4B, 0x74, 0xF4, 0x08, 0x42, 0x4D, 0xBF, 0xA5}},  // VIEW
    {0x3EF,  7, {0x60, 0x4A, 0xFA, 0x3D, 0x84, 0x90, 0xCC, 0x5B, 0xEF, 0xE7, 0xD6, 0xA5, 0x7F, 0x1E, 0x61, 0xCD}},  // UCS
    {0x500,  8, {0xF6, 0xED, 0x44, 0x61, 0x2A, 0xDC, 0xE4, 0x7B, 0x4E, 0xB9, 0x2B, 0xBB, 0x66, 0x60, 0x63, 0x8D}},  // VPORT
    {0x512,  9, {0xE1, 0x25, 0xC2, 0x50, 0x36, 0x68, 0x6C, 0x0C, 0x3B, 0xD3, 0x5D, 0x56, 0xC1, 0x79, 0x1C, 0x3A}},  // APPID
    {0x522, 10, {0xB4, 0x18, 0x3E, 0x42, 0xC9, 0x9F, 0xFF, 0xE5, 0xB6, 0xE2, 0xCB, 0xB3, 0x75, 0xC3, 0xC3, 0xB0}},  // DIMSTYLE
    {0x69F, 11, {0xE0, 0xCA, 0x36, 0x7C, 0xCE, 0xE7, 0x58, 0x6F, 0x2B, 0x7D, 0x74, 0x55, 0x05, 0xF1, 0x44, 0x7F}},  // VX
}};
constexpr Sentinel MAIN_START     {0xC4, 0x6E, 0x68, 0x54, 0xF8, 0x6E, 0x33, 0x30, 0x63, 0x3E, 0xC1, 0x85, 0x2A, 0xDC, 0x94, 0x01};
constexpr Sentinel BLOCKS_START   {0x72, 0x2B, 0x7D, 0xEC, 0x3E, 0x8C, 0x88, 0x6C, 0x7A, 0x72, 0x0A, 0xFD, 0xC8, 0x6C, 0x84, 0x26};
constexpr Sentinel EXTRA_START    {0xD5, 0xF9, 0xD3, 0xBB, 0x0A, 0xA9, 0x69, 0xA6, 0xCD, 0x1C, 0x87, 0xC7, 0xEE, 0x80, 0x4B, 0x17};
constexpr Sentinel AUXILIARY_START{0x29, 0x8D, 0xD1, 0x49, 0xA9, 0x73, 0x1F, 0xEA, 0x99, 0xDE, 0x32, 0xF9, 0x4D, 0x0A, 0xE0, 0x19};
// clang-format on

constexpr std::size_t VARIABLE_COUNT_OFFSET = 0x11, RUNS_OFFSET = 0x14, VARIABLES_OFFSET = 0x5E;

/// Every release added variables at the end of the list. These are the lengths that it has had.
struct VariableList {
    std::uint16_t count;
    // offset in the file at which the variables end
    std::uint32_t end;
    FileVersion version;
};

// No field ever decreases from one list to the next, which `longestList` relies on. A count of 130
// gives the list of 129 that ends at 0x3EF, AC1009 gives the one of 205, and a count of 50 falls
// back to the first.
constexpr VariableList VARIABLE_LISTS[] = {
    {104, 0x36F, AC1002}, {114, 0x3A1, AC1002}, {120, 0x3C5, AC1003},
    {122, 0x3D5, AC1003}, {129, 0x3EF, AC1004}, {158, 0x512, AC1006},
    {160, 0x51E, AC1009}, {204, 0x6BB, AC1009}, {205, 0x6BD, AC1009},
};

/// The last list whose `field` is at most `limit`, or else the first.
template <typename Field>
VariableList longestList(Field VariableList::*field, Field limit) {
    VariableList longest = VARIABLE_LISTS[0];
    for (const VariableList& list : VARIABLE_LISTS)
        if (list.*field <= limit)
            longest = list;
    return longest;
}

/// The three runs of entities, as the header has them.
struct Runs {
    // Read and written as one block of 24 bytes, from 0x14 up to the first table descriptor at
    // 0x2C, so the order and width of the fields must stay.
    std::uint32_t mainStart, mainEnd;
    // The start is a file offset, the end an address whose low bits are the size of the run.
    std::uint32_t blocksStart, blocksEndAddress;
    std::uint32_t extraStart, extraEndAddress;
};

// Handled field by field, since padding before `start` would make the struct longer than its 10
// bytes in the file.
struct Descriptor {
    std::uint16_t recordSize, count, unused;
    std::uint32_t start;
};

Descriptor readDescriptor(ByteSpan bytes) {
    BlobStream in(bytes);
    const auto word = [&in] { return in.read<std::uint16_t>().value_or(0); };
    // Braces evaluate from left to right, so the words are taken in file order.
    return {word(), word(), word(), in.read<std::uint32_t>().value_or(0)};
}

class ContainerReader {
public:
    ContainerReader(ByteSpan file, FileVersion version) : file_(file), version_(version) {}

    std::optional<Sections> read() {
        // The `valueAt` calls below need their bytes to be there: the runs end at 0x2C, well
        // before 0x5E.
        if (file_.size() < VARIABLES_OFFSET)
            return std::nullopt;
        const auto count = valueAt<std::uint16_t>(VARIABLE_COUNT_OFFSET);
        const auto runs = valueAt<Runs>(RUNS_OFFSET);
        const ByteSpan header =
            part(0, std::min(longestList(&VariableList::count, count).end, runs.mainStart));
        // An end before the start would wrap in the unsigned subtraction below.
        if (header.size() < VARIABLES_OFFSET || runs.mainEnd < runs.mainStart)
            return std::nullopt;

        Sections sections{.variables = header.subspan(VARIABLES_OFFSET)};
        sections.mainEntities = part(runs.mainStart, runs.mainEnd - runs.mainStart);
        sections.blockEntities = part(runs.blocksStart, runs.blocksEndAddress & OFFSET_MASK);
        sections.extraEntities = part(runs.extraStart, runs.extraEndAddress & OFFSET_MASK);
        // A descriptor beyond the header leaves its table empty: with 129 variables the header
        // ends at 0x3EF at the latest, so UCS and the tables after it are not looked for.
        for (std::size_t i = 0; i < TABLE_COUNT; ++i)
            if (const std::size_t at = TABLE_FRAMES[i].descriptorOffset;
                at + DESCRIPTOR_SIZE <= header.size())
                sections.tables[i] = table(readDescriptor(header.subspan(at)));
        // `sound_` is asked first, as `isIntact` tries ranges that may lie outside the file, and
        // `part` then clears it.
        if (!sound_ || (version_ >= AC1009 && !isIntact(header.size(), runs)))
            return std::nullopt;
        return sections;
    }

private:
    template <typename Value>
    Value valueAt(std::size_t offset) const {
        return *BlobStream(file_.subspan(offset)).read<Value>();
    }

    // Adds in 64 bits, so that 32-bit values from the file cannot wrap. An empty range may start
    // anywhere, even beyond the end; another one that reaches outside makes the file unsound.
    ByteSpan part(std::uint64_t start, std::uint64_t size) {
        if (start + size <= file_.size())
            return file_.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(size));
        sound_ &= size == 0;
        return file_.first(0);
    }

    TableSection table(const Descriptor& descriptor) {
        constexpr std::size_t FLAGS_AND_NAME = 33;
        // An empty table may have any record size.
        sound_ &= descriptor.count == 0 || descriptor.recordSize >= FLAGS_AND_NAME;
        return {part(descriptor.start, std::uint64_t{descriptor.recordSize} * descriptor.count),
                descriptor.recordSize};
    }

    /// The header's checksum follows the variables, of which there may be more than we know. A file
    /// that has not been cut off has its last sentinel.
    bool isIntact(std::size_t knownSize, const Runs& runs) {
        const auto checksumEndsAt = [this](std::uint64_t end) {
            return checkedRecord(part(0, end), version_).has_value();
        };
        const Sentinel last = endOf(AUXILIARY_START);
        // The auxiliary header comes after the extra entities, so its closing sentinel is sought
        // from there on.
        const ByteSpan tail = file_.subspan(std::min<std::size_t>(runs.extraStart, file_.size()));
        // `mainStart` is at least 0x5E here, or `read` would have found the header too short, so
        // the subtraction cannot wrap.
        return (checksumEndsAt(knownSize + checksumSize(version_)) ||
                checksumEndsAt(runs.mainStart - sizeof(Sentinel))) &&
               asText(tail).rfind(asText(last)) != std::string_view::npos;
    }

    ByteSpan file_;
    FileVersion version_;
    bool sound_ = true;
};

class ContainerWriter {
public:
    ContainerWriter(const Sections& sections, FileVersion version)
        : sections_(sections), version_(version),
          variables_(longestList(&VariableList::version, version)) {}

    std::optional<VmBlob> write(const DrawingHeader& header) {
        // The highest position that the signed 16 bits of `Archive::index` can hold.
        constexpr std::size_t MOST_RECORDS = 32767;
        if (std::ranges::any_of(sections_.tables, [](auto& t) { return t.count() > MOST_RECORDS; }))
            return std::nullopt;
        // Leaves room for the header, which is copied in last but counts in the offsets of what
        // follows.
        out_.resize(variables_.end + checksumSize(version_));
        writeSections();
        if (version_ >= AC1009)
            writePart(AUXILIARY_START, auxiliaryHeader(header));
        std::ranges::copy(fileHeader(), out_.begin());
        // The size of a run is added to an address base and recovered with this mask, so larger
        // offsets could not be read back.
        if (out_.size() > OFFSET_MASK)
            return std::nullopt;
        return std::move(out_);
    }

private:
    static std::uint32_t sizeOf(ByteSpan bytes) { return static_cast<std::uint32_t>(bytes.size()); }

    static void append(VmBlob& bytes, const auto&... values) {
        (writeBlobValue(bytes, values), ...);
    }

    /// Returns the offset of the content.
    std::uint32_t writePart(const Sentinel& start, ByteSpan content) {
        if (version_ >= AC1009)
            append(out_, start);
        // Taken after the opening sentinel, so that the header points at the content itself.
        const std::uint32_t offset = sizeOf(out_);
        writeBlobBytes(out_, content);
        if (version_ >= AC1009)
            append(out_, endOf(start));
        return offset;
    }

    void writeSections() {
        constexpr std::size_t FIRST_AC1003_MARK = 0x8008;
        runs_.mainStart = writePart(MAIN_START, sections_.mainEntities);
        runs_.mainEnd = runs_.mainStart + sizeOf(sections_.mainEntities);
        // Ends at the first record size of 0. A table without records needs its size all the same,
        // or those behind it are dropped.
        for (std::size_t i = 0; i < TABLE_COUNT && sections_.tables[i].recordSize != 0; ++i) {
            const TableSection& table = sections_.tables[i];
            // In AC1003 the third word counts up from 0x8008, so the third table has 0x800A.
            descriptors_.push_back(
                {static_cast<std::uint16_t>(table.recordSize),
                 static_cast<std::uint16_t>(table.count()),
                 static_cast<std::uint16_t>(version_ == AC1003 ? FIRST_AC1003_MARK + i : 0),
                 writePart(TABLE_FRAMES[i].start, table.records)});
        }
        runs_.blocksStart = writePart(BLOCKS_START, sections_.blockEntities);
        runs_.blocksEndAddress = BLOCK_ADDRESSES + sizeOf(sections_.blockEntities);
        runs_.extraStart = writePart(EXTRA_START, sections_.extraEntities);
        runs_.extraEndAddress = EXTRA_ADDRESSES + sizeOf(sections_.extraEntities);
    }

    VmBlob fileHeader() const {
        constexpr std::size_t SIGNATURE_SIZE = 12;
        constexpr std::uint16_t RUN_COUNT = 3, FIRST_TABLES = 5;
        VmBlob bytes = createVmBlob(versionName(version_));
        bytes.resize(SIGNATURE_SIZE);
        // These fields add up to the fixed offsets: 12 + 1 + 2 + 2 puts the count at 0x11, and 2 +
        // 1 more put the runs at 0x14.
        append(bytes, std::uint8_t{1}, RUN_COUNT, FIRST_TABLES, variables_.count, std::uint8_t{0},
               runs_);
        bytes.resize(VARIABLES_OFFSET);
        writeBlobBytes(bytes, sections_.variables);
        bytes.resize(variables_.end);
        // Comes after the variables, because the later descriptors lie among them, from 0x3EF on.
        for (std::size_t i = 0; i < descriptors_.size(); ++i) {
            const Descriptor& table = descriptors_[i];
            VmBlob descriptor;
            append(descriptor, table.recordSize, table.count, table.unused, table.start);
            std::ranges::copy(descriptor, bytes.data() + TABLE_FRAMES[i].descriptorOffset);
        }
        // Comes last, as the sum covers the descriptors too.
        appendChecksum(bytes, 0, version_);
        return bytes;
    }

    /// A second copy of the offsets, from which a damaged file is recovered.
    VmBlob auxiliaryHeader(const DrawingHeader& header) const {
        // The 138 bytes are 4 for these two, 16 for the offsets, 2 + 8 + 2 for handling, seed and
        // table count, 10 * 10 for the tables, 4 for the last offset and 2 for the checksum.
        constexpr std::uint16_t SENTINEL_SIZE = sizeof(Sentinel), OWN_SIZE = 138;
        VmBlob bytes;
        append(bytes, SENTINEL_SIZE, OWN_SIZE, runs_.mainStart, runs_.mainEnd, runs_.blocksStart,
               runs_.extraStart, header.handling,
               reverseBytes(header.handseed.value(), sizeof(Handle)), std::uint16_t{TABLE_COUNT});
        // Needs a descriptor for each table, so from AC1009 on none may have a record size of 0.
        for (std::size_t i = 0; i < TABLE_COUNT; ++i)
            append(bytes, TABLE_FRAMES[i].identifier, descriptors_[i].recordSize,
                   descriptors_[i].count, descriptors_[i].start);
        // The offset at which the sentinel before this header will stand, as the header is built
        // before `writePart` appends anything.
        append(bytes, sizeOf(out_));
        appendChecksum(bytes, 0, version_);
        return bytes;
    }

    const Sections& sections_;
    FileVersion version_;
    VariableList variables_;
    Runs runs_{};
    std::vector<Descriptor> descriptors_;
    VmBlob out_;
};

}  // namespace

std::optional<Sections> readContainer(ByteSpan file, FileVersion version) {
    return ContainerReader(file, version).read();
}

std::optional<VmBlob> writeContainer(const Sections& sections, FileVersion version,
                                     const DrawingHeader& header) {
    return ContainerWriter(sections, version).write(header);
}

// Must agree with what `write` puts before the main entities. For AC1009, with a checksum of two
// bytes, this is 0x6BD + 2 + 16 = 0x6CF.
std::uint32_t firstEntityAddress(FileVersion version) {
    const std::size_t between = checksumSize(version) + (version >= AC1009 ? sizeof(Sentinel) : 0);
    return longestList(&VariableList::version, version).end + static_cast<std::uint32_t>(between);
}

std::optional<ByteSpan> checkedRecord(ByteSpan record, FileVersion version) {
    // The sum over some bytes and their own sum is zero.
    const std::size_t size = checksumSize(version);
    if (record.size() < size || (size != 0 && crc16(record) != 0))
        return std::nullopt;
    return record.first(record.size() - size);
}

// Covers only the bytes from `start` on, so that a record can be appended to a blob that already
// holds others and still have a sum of its own.
void appendChecksum(VmBlob& bytes, std::size_t start, FileVersion version) {
    if (checksumSize(version) != 0)
        writeBlobValue(bytes, crc16(ByteSpan(bytes).subspan(start)));
}

}  // namespace vexal::dwg::bytecoded
