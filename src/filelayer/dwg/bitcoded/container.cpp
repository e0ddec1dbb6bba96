/*
 * Reads and writes the outer frame of a drawing file. Reading starts at the file header, whose
 * locators give the address and size of each section, makes sure that none of them runs past the
 * end, and then takes out the sections and the object map. Writing leaves room for the header,
 * appends the sections while noting where each one lands, and fills in the header last. Single
 * objects are framed and found separately, by an address from the map. The sections that reading
 * returns are spans over the file's bytes, which therefore have to outlive them.
 */
#include "filelayer/dwg/bitcoded/container.h"

#include "filelayer/dwg/crc.h"

#include <algorithm>
#include <array>

namespace vexal::dwg::bitcoded {
namespace {

constexpr std::size_t SENTINEL_SIZE = sizeof(Sentinel), CRC_SIZE = 2, LENGTH_SIZE = 4;

// clang-format off
constexpr Sentinel FILE_HEADER_END{0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5, 0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
constexpr Sentinel VARIABLES_START{0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9, 0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
constexpr Sentinel CLASSES_START{0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5, 0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
constexpr Sentinel PREVIEW_START{0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28, 0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
constexpr Sentinel SECOND_HEADER_START{0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF, 0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};
// clang-format on

enum SectionNumber : std::uint8_t {
    // These values are stored in the file as section numbers and also index
    // `FileHeader::locators`, so their order is fixed.
    VARIABLES,
    CLASSES,
    OBJECT_MAP,
    FREE_SPACE,
    MEASUREMENT,
    AUXILIARY_HEADER,
    SECTION_COUNT
};

// A size of zero means that the file has no such section. Sections that the header does not list
// keep this default.
struct Locator {
    std::uint32_t address = 0, size = 0;
};

struct FileHeader {
    std::uint8_t maintenance = 0;
    std::uint32_t previewAddress = 0;
    std::uint16_t codePage = 0;
    std::array<Locator, SECTION_COUNT> locators;
};

// The version name, such as AC1015, and the zeros that fill it up to eleven bytes.
constexpr std::size_t SIGNATURE_FIELD_SIZE = 11;

/// The size and the checksum of a page of the map are the format's only big-endian numbers.
constexpr unsigned PAGE_NUMBER_BITS = 16;
// The size of a page counts its own two bytes but not the checksum, so a page without entries has
// size 2.
constexpr std::size_t EMPTY_PAGE_SIZE = 2;

// Callers take an empty result to mean that the range does not lie wholly within `bytes`.
std::optional<ByteSpan> slice(ByteSpan bytes, std::uint64_t start, std::uint64_t size) {
    BlobStream stream(bytes);
    return stream.seekBlobReader(start) ? stream.readBlobBytes(size) : std::nullopt;
}

/// Taking the checksum itself into the sum leaves nothing.
bool endsInItsCrc(ByteSpan bytes) {
    return crc16(bytes) == 0;
}

// Takes the fields in the order in which `ContainerWriter::fileHeader` puts them. The end sentinel
// is not looked at.
std::optional<FileHeader> readFileHeader(ByteSpan file) {
    FileHeader header;
    BitReader in(file);
    in.skip(SIGNATURE_FIELD_SIZE * 8);
    header.maintenance = in.rc();
    in.rc();
    header.previewAddress = in.rl();
    in.rs();  // the program that saved the file, which has no bearing on its layout
    header.codePage = in.rs();
    // The count is not checked beforehand; the test for failure ends the loop once the data has
    // run out.
    for (std::uint32_t count = in.rl(); count > 0 && !in.failed(); --count) {
        const std::uint8_t number = in.rc();
        // Braces fix the order of evaluation, so the address is read before the size. An unknown
        // number is read in full as well, because the position has to move past it.
        const Locator locator{in.rl(), in.rl()};
        if (number < SECTION_COUNT)
            header.locators[number] = locator;
    }
    // Reading the checksum moves the position behind it, so that the sum below takes it in.
    in.rs();
    if (in.failed() || !endsInItsCrc(file.first(static_cast<std::size_t>(in.position() / 8))))
        return std::nullopt;
    return header;
}

/// The length that follows a sentinel, when that is where it should be.
std::optional<std::uint64_t> lengthAfter(const Sentinel& start, ByteSpan file,
                                         std::uint64_t address) {
    const auto head = slice(file, address, SENTINEL_SIZE + LENGTH_SIZE);
    if (!head || !std::ranges::equal(head->first(SENTINEL_SIZE), start))
        return std::nullopt;
    return BitReader(head->last(LENGTH_SIZE)).rl();
}

// The length inside the section counts here, not the size in the locator. The checksum covers the
// length and the data but not the sentinels. With address 100 and length 50, the checked part is
// the 56 bytes from 116 and the data starts at 120.
std::optional<ByteSpan> readSection(const Sentinel& start, ByteSpan file, Locator locator) {
    const auto length = lengthAfter(start, file, locator.address);
    if (!length)
        return std::nullopt;
    const auto checked =
        slice(file, locator.address + SENTINEL_SIZE, LENGTH_SIZE + *length + CRC_SIZE);
    if (!checked || !endsInItsCrc(*checked))
        return std::nullopt;
    return slice(*checked, LENGTH_SIZE, *length);
}

// The preview has no locator, so it is measured by its own length. If its sentinel is not where
// the header says, the preview is passed over and does not count as cut off.
bool isCutOff(ByteSpan file, const FileHeader& header) {
    const auto previewLength = lengthAfter(PREVIEW_START, file, header.previewAddress);
    if (previewLength &&
        !slice(file, header.previewAddress, 2 * SENTINEL_SIZE + LENGTH_SIZE + *previewLength))
        return true;
    return std::ranges::any_of(header.locators, [&](Locator locator) {
        return locator.size != 0 && !slice(file, locator.address, locator.size);
    });
}

// Each entry holds the differences from the one before, and both sums start at zero on every page.
// Handles 5 and 9 at addresses 100 and 90 are stored as 5, 100 and 4, -10.
bool readMapPage(ByteSpan entries, std::vector<ObjectPlace>& places) {
    BitReader in(entries);
    std::uint64_t handle = 0, address = 0;
    while (in.bitsLeft() > 0) {
        handle += in.unsignedMc();
        // The cast wraps a negative difference around, and the unsigned addition then arrives at
        // the lower address.
        address += static_cast<std::uint64_t>(in.signedMc());
        places.push_back({Handle(handle), address});
    }
    return !in.failed();
}

/// Where a handle is listed twice, the later entry holds.
void putInOrder(std::vector<ObjectPlace>& places) {
    // Finds a neighbour that is not strictly greater. Without one the list is already sorted and
    // free of duplicates.
    if (std::ranges::adjacent_find(places, std::ranges::greater_equal(), &ObjectPlace::handle) ==
        places.end())
        return;
    // Reversing puts later entries first, the stable sort keeps them so among equal handles, and
    // `unique` keeps the first of each. Handles 7, 5, 7 at 100, 200, 300 end as 5 at 200 and 7 at
    // 300.
    std::ranges::reverse(places);
    std::ranges::stable_sort(places, {}, &ObjectPlace::handle);
    const auto sameHandle = [](const auto& a, const auto& b) { return a.handle == b.handle; };
    places.erase(std::unique(places.begin(), places.end(), sameHandle), places.end());
}

std::optional<std::vector<ObjectPlace>> readObjectMap(ByteSpan file, Locator locator) {
    constexpr std::size_t SHORTEST_ENTRY = 2;
    std::vector<ObjectPlace> places;
    // An entry has at least one byte for each of its two numbers, so this is enough for all of
    // them. `isCutOff` has to come before, as it ensures that the size is no larger than the file.
    places.reserve(locator.size / SHORTEST_ENTRY);
    for (std::uint64_t offset = 0; offset < locator.size;) {
        const auto head = slice(file, locator.address + offset, EMPTY_PAGE_SIZE);
        if (!head)
            return std::nullopt;
        const std::size_t size = BitReader(*head).bits(PAGE_NUMBER_BITS);
        // A page without entries ends the map, even if the locator's size reaches further.
        if (size == EMPTY_PAGE_SIZE)
            break;
        const auto page = slice(file, locator.address + offset, size + CRC_SIZE);
        // A size of 0 or 1 has to be turned away before `subspan` takes two bytes off the page.
        // The checksum is compared outright because its bytes are in the opposite order to the one
        // `endsInItsCrc` relies on.
        if (!page || size < EMPTY_PAGE_SIZE ||
            crc16(page->first(size)) != BitReader(page->last(CRC_SIZE)).bits(PAGE_NUMBER_BITS) ||
            !readMapPage(page->first(size).subspan(EMPTY_PAGE_SIZE), places))
            return std::nullopt;
        offset += page->size();
    }
    putInOrder(places);
    return places;
}

// Failure is not reported, so a missing section does not cause the file to be refused. The
// comparison turns any number other than zero into 1.
std::int16_t readMeasurement(ByteSpan file, Locator locator) {
    BitReader in(slice(file, locator.address, locator.size).value_or(ByteSpan()));
    const unsigned descriptionLength = in.rs();
    in.skip(descriptionLength * 8);
    return in.rs() != 0;
}

// Collects the file in `out_` and the addresses in `header_`. Since `out_` begins where the file
// begins, its size is always the address of what comes next.
class ContainerWriter {
public:
    // `sectionCount_` is also the first section number left out: 5, the auxiliary header, for
    // versions other than AC1015.
    ContainerWriter(FileVersion version, const DrawingHeader& variables)
        : version_(version), variables_(variables),
          sectionCount_(version == FileVersion::AC1015 ? SECTION_COUNT : AUXILIARY_HEADER) {
        header_.maintenance = version == FileVersion::AC1015 ? 6 : 0;
        header_.codePage = static_cast<std::uint16_t>(variables.dwgcodepage == CodePage::Undefined
                                                          ? CodePage::Ansi1252
                                                          : variables.dwgcodepage);
    }

    VmBlob write(const Sections& sections, std::span<const Handle> keyHandles) && {
        constexpr std::uint32_t OBJECTS_MARK = 0x0DCA;

        // The length of the header depends on the number of sections and not on their addresses,
        // so a header without addresses already shows how much room to leave.
        out_.zeros(fileHeader().size());
        if (sectionCount_ > AUXILIARY_HEADER)
            located(AUXILIARY_HEADER, [&] { writeAuxiliaryHeader(); });
        writeEmptyPreview();
        located(VARIABLES, [&] { writeSection(VARIABLES_START, sections.headerVariables); });
        located(CLASSES, [&] { writeSection(CLASSES_START, sections.classes); });
        out_.rl(OBJECTS_MARK);
        const std::uint32_t objectsAddress = here();
        out_.bytes(sections.objects);
        located(OBJECT_MAP, [&] { writeObjectMap(sections.places, objectsAddress); });
        // Copies the locators gathered so far, so it has to come after the object map.
        writeSecondHeader(keyHandles);
        located(MEASUREMENT, [&] { writeMeasurement(); });

        VmBlob file = std::move(out_).release();
        // Only now are all the addresses known; the header is built again and replaces the zeros.
        std::ranges::copy(fileHeader(), file.begin());
        return file;
    }

private:
    // Locators hold 32 bits, so addresses are right only while the file stays below 4 GiB.
    std::uint32_t here() const { return static_cast<std::uint32_t>(out_.size()); }

    /// The number of the program release that first wrote this version.
    std::uint8_t release() const {
        return version_ == FileVersion::AC1012 ? 19 : version_ == FileVersion::AC1014 ? 21 : 23;
    }

    // The release is the low byte and the maintenance number the high one: 23 and 6 give 23 + 6 *
    // 256 = 1559.
    std::uint16_t releaseAndMaintenance() const {
        return static_cast<std::uint16_t>(release() | header_.maintenance << 8);
    }

    template <typename Write>
    void located(SectionNumber number, Write write) {
        const std::uint32_t start = here();
        write();
        header_.locators[number] = {start, here() - start};
    }

    void writeSignature(BitWriter& out) const {
        const std::string_view name = versionName(version_);
        out.bytes(asBytes(name));
        out.zeros(SIGNATURE_FIELD_SIZE - name.size());
        out.rc(header_.maintenance);
        out.rc(1);
    }

    VmBlob fileHeader() const {
        BitWriter out;
        writeSignature(out);
        out.rl(header_.previewAddress);
        out.rs(releaseAndMaintenance());
        out.rs(header_.codePage);
        out.rl(sectionCount_);
        for (std::uint8_t number = 0; number < sectionCount_; ++number) {
            out.rc(number);
            out.rl(header_.locators[number].address);
            out.rl(header_.locators[number].size);
        }
        // The sum covers everything from the signature on, but not the end sentinel.
        out.rs(crc16(out.data()));
        out.bytes(FILE_HEADER_END);
        return std::move(out).release();
    }

    /// Release numbers and save counters that nothing reads, as for a first save.
    void writeAuxiliaryHeader() {
        // clang-format off
        constexpr std::array<std::uint8_t, 63> OPENING{
            0xFF, 0x77, 1,   23, 0, 6, 0,   1, 0, 0, 0,   0xFF, 0xFF, 0xFF, 0xFF,
            1, 0, 0, 0, 0, 0, 0, 0,   23, 0, 6, 0, 23, 0, 6, 0,
            5, 0, 0x93, 8, 5, 0, 0x93, 8, 0, 0, 1, 0};
        constexpr std::array<std::uint8_t, 40> CLOSING{
            0, 0, 0, 0, 0, 0, 1, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // clang-format on
        out_.bytes(OPENING);
        for (const double days : {variables_.tdcreate, variables_.tdupdate}) {
            const Timestamp time = Timestamp::fromDays(days);
            out_.rl(static_cast<std::uint32_t>(time.day));
            out_.rl(static_cast<std::uint32_t>(time.milliseconds));
        }
        out_.rl(static_cast<std::uint32_t>(variables_.handseed.value()));
        out_.bytes(CLOSING);
    }

    // The length of 1 stands for the single zero byte after it. Unlike the other sections a
    // preview has no checksum, and `isCutOff` reckons without one.
    void writeEmptyPreview() {
        header_.previewAddress = here();
        out_.bytes(PREVIEW_START);
        out_.rl(1);
        out_.rc(0);
        out_.bytes(endOf(PREVIEW_START));
    }

    void writeSection(const Sentinel& start, ByteSpan data) {
        out_.bytes(start);
        // The sum starts behind the sentinel, at the length, as `readSection` expects.
        const std::size_t checkedFrom = out_.size();
        out_.rl(static_cast<std::uint32_t>(data.size()));
        out_.bytes(data);
        out_.rs(crc16(out_.data().subspan(checkedFrom)));
        out_.bytes(endOf(start));
    }

    void writeObjectMap(std::span<const ObjectPlace> places, std::uint32_t objectsAddress) {
        // With the longest entry on top of this a page stays within the 2032 bytes that all accept.
        constexpr std::size_t FULL_PAGE = 2010;
        while (!places.empty()) {
            BitWriter entries;
            // Starts at zero again for each page, because `readMapPage` does.
            ObjectPlace last;
            for (; !places.empty() && entries.size() < FULL_PAGE; places = places.subspan(1)) {
                const ObjectPlace place{places[0].handle, objectsAddress + places[0].address};
                // Handles have to ascend, since this difference is stored without a sign.
                // Addresses may go either way.
                entries.unsignedMc(place.handle.value() - last.handle.value());
                entries.signedMc(static_cast<std::int64_t>(place.address - last.address));
                last = place;
            }
            writeMapPage(entries.data());
        }
        // Ends the map for `readObjectMap`, and is written even when there are no objects.
        writeMapPage({});
    }

    // Ten bytes of entries give a stored size of 12. The checksum covers the size and the entries.
    void writeMapPage(ByteSpan entries) {
        const std::size_t start = out_.size();
        out_.bits(static_cast<std::uint32_t>(EMPTY_PAGE_SIZE + entries.size()), PAGE_NUMBER_BITS);
        out_.bytes(entries);
        out_.bits(crc16(out_.data().subspan(start)), PAGE_NUMBER_BITS);
    }

    void writeSecondHeader(std::span<const Handle> keyHandles) {
        BitWriter out;
        // Holds the place of the total size. Some numbers below vary in length, so it is known
        // only at the end.
        out.rl(0);
        // `out_` has not grown yet, so this is the address of the start sentinel.
        out.bl(here());
        writeSignature(out);
        out.bs(releaseAndMaintenance());
        out.rs(header_.codePage);
        out.bs(sectionCount_);
        for (std::uint8_t number = 0; number < sectionCount_; ++number) {
            out.rc(number);
            out.bl(header_.locators[number].address);
            out.bl(header_.locators[number].size);
        }
        out.bs(static_cast<std::uint16_t>(keyHandles.size()));
        // The index is stored in one byte and counted in one, so there may be at most 255 handles.
        for (std::uint8_t index = 0; index < keyHandles.size(); ++index) {
            out.rc(BitWriter::handleLength(keyHandles[index]));
            out.rc(index);
            out.handleBytes(keyHandles[index]);
        }

        const std::size_t padding = version_ == FileVersion::AC1012 ? 0 : 8;
        // Counts the checksum and the padding but not the sentinels. It has to be patched in
        // before the checksum is taken.
        out.patchRl(0, static_cast<std::uint32_t>(out.size() + CRC_SIZE + padding));
        out_.bytes(SECOND_HEADER_START);
        out_.bytes(out.data());
        out_.rs(crc16(out.data()));
        out_.zeros(padding);
        out_.bytes(endOf(SECOND_HEADER_START));
    }

    void writeMeasurement() {
        // An empty description, so `readMeasurement` has nothing to skip.
        out_.rs(0);
        out_.rs(variables_.measurement != 0);
    }

    FileVersion version_;
    const DrawingHeader& variables_;
    std::uint8_t sectionCount_;
    FileHeader header_;
    BitWriter out_;
};

}  // namespace

std::optional<Sections> readContainer(ByteSpan file, DrawingHeader& header) {
    const auto fileHeader = readFileHeader(file);
    if (!fileHeader || isCutOff(file, *fileHeader))
        return std::nullopt;
    const auto& locators = fileHeader->locators;
    const auto variables = readSection(VARIABLES_START, file, locators[VARIABLES]);
    // A file may do without classes, but not without header variables or objects.
    const auto classes = locators[CLASSES].size == 0
                             ? ByteSpan()
                             : readSection(CLASSES_START, file, locators[CLASSES]);
    auto places = readObjectMap(file, locators[OBJECT_MAP]);
    if (!variables || !classes || !places || places->empty())
        return std::nullopt;

    // `header` is changed only after everything else has succeeded. An unknown code page leaves
    // the one it had.
    header.acadmaintver = fileHeader->maintenance;
    header.measurement = readMeasurement(file, locators[MEASUREMENT]);
    header.dwgcodepage = knownCodePage(fileHeader->codePage).value_or(header.dwgcodepage);
    // Addresses in the map count from the start of the file, so the whole file serves as
    // `objects`.
    return Sections{*variables, *classes, file, std::move(*places)};
}

VmBlob writeContainer(const Sections& sections, FileVersion version, const DrawingHeader& header,
                      std::span<const Handle> keyHandles) {
    return ContainerWriter(version, header).write(sections, keyHandles);
}

// `bytes` begins with the size, so a damaged size shows up as well as a damaged body.
bool ObjectFrame::isIntact() const {
    return endsInItsCrc(bytes);
}

// The stored size counts the body alone. If it takes 2 bytes and says 60, the frame has 2 + 60 + 2
// = 64 bytes and the body starts at 2.
std::optional<ObjectFrame> findObjectFrame(ByteSpan objects, std::uint64_t address) {
    if (address >= objects.size())
        return std::nullopt;
    BitReader in(objects.subspan(static_cast<std::size_t>(address)));
    const std::size_t size = in.ms();
    const auto start = static_cast<std::size_t>(in.position() / 8);
    const auto bytes = slice(objects, address, start + size + CRC_SIZE);
    if (!bytes || in.failed())
        return std::nullopt;
    return ObjectFrame{*bytes, bytes->subspan(start, size)};
}

void writeObjectFrame(BitWriter& objects, ByteSpan body) {
    // Earlier objects may already be in the buffer; the checksum covers this one only.
    const std::size_t start = objects.size();
    objects.ms(static_cast<std::uint32_t>(body.size()));
    objects.bytes(body);
    objects.rs(crc16(objects.data().subspan(start)));
}

}  // namespace vexal::dwg::bitcoded
