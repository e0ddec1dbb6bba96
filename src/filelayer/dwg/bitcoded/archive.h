// The means to describe a record's fields once, for reading and for writing.
//
// A description names the code of each field in file order: `ar.bd(arc.centre, arc.radius)`. Given
// an `InArchive` that fills the fields, given an `OutArchive` it stores them. Where the file's form
// differs from the record's, a description derives the one, passes it through the archive and
// derives the other back; the writer hands it a copy, so the way back does no harm there.
#pragma once

#include "filelayer/database/flags.h"
#include "filelayer/database/version.h"
#include "filelayer/dwg/bitcoded/bit_writer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vexal::dwg::bitcoded {

constexpr bool sameBits(const Point3d& a, const Point3d& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

/// An object is two streams, its data and then its references. Only the order within each matters.
template <typename Stream>
class Archive {
    static constexpr bool READING = std::is_same_v<Stream, BitReader>;

public:
    explicit Archive(FileVersion fileVersion, Stream stream = {})
        : version(fileVersion), data(std::move(stream)) {}

    FileVersion version;
    Stream data, references;
    /// Among the header variables references lie between the data.
    bool referencesInPlace = false;
    /// What relative references count from.
    Handle own;
    /// A part was damaged and left out, but the rest is sound.
    bool incomplete = false;

    static constexpr bool reading() { return READING; }
    bool r2000() const { return version >= FileVersion::AC1015; }

    /// The data is damaged, or a value is more than the format can hold.
    void fail() { failed_ = true; }
    bool failed() const {
        if constexpr (READING)
            return failed_ || data.failed() || references.failed();
        else
            return failed_;
    }

    // Numbers, flag words and enumerations; points coordinate by coordinate.
    // clang-format off
    void b(auto&&... values) { (number<&BitReader::b, &BitWriter::b>(values), ...); }
    void bb(auto&&... values) { (number<&BitReader::bb, &BitWriter::bb>(values), ...); }
    void rc(auto&&... values) { (number<&BitReader::rc, &BitWriter::rc>(values), ...); }
    void rs(auto&&... values) { (number<&BitReader::rs, &BitWriter::rs>(values), ...); }
    void rl(auto&&... values) { (number<&BitReader::rl, &BitWriter::rl>(values), ...); }
    void rll(auto&&... values) { (number<&BitReader::rll, &BitWriter::rll>(values), ...); }
    void rd(auto&&... values) { (number<&BitReader::rd, &BitWriter::rd>(values), ...); }
    void bs(auto&&... values) { (number<&BitReader::bs, &BitWriter::bs>(values), ...); }
    void bl(auto&&... values) { (number<&BitReader::bl, &BitWriter::bl>(values), ...); }
    void bd(auto&&... values) { (number<&BitReader::bd, &BitWriter::bd>(values), ...); }
    void t(auto&&... texts) { (text(texts), ...); }

    void softOwner(auto&&... handles) { (reference(Link::SoftOwner, handles), ...); }
    void hardOwner(auto&&... handles) { (reference(Link::HardOwner, handles), ...); }
    void softPointer(auto&&... handles) { (reference(Link::SoftPointer, handles), ...); }
    void hardPointer(auto&&... handles) { (reference(Link::HardPointer, handles), ...); }
    // clang-format on

    /// A bit that decides what follows: `whenWriting`, or what the file says.
    bool choice(bool whenWriting) {
        b(whenWriting);
        return whenWriting;
    }

    /// Bits at the end of a record that we have no use for, and so do not insist on finding.
    void trailer(std::initializer_list<bool> bits) {
        for (const bool bit : bits)
            if (!isAtEnd())
                choice(bit);
    }

    /// Flags of one word, each stored as a bit of its own.
    template <typename Flag>
    void flagBits(Flags<Flag>& word, std::initializer_list<Flag> flags) {
        for (const Flag flag : flags)
            word.set(flag, choice(word.has(flag)));
    }

    void dd(double& value, double base) {
        if constexpr (READING)
            value = data.dd(base);
        else
            data.dd(value, base);
    }

    void dd(Point2d& point, Point2d base) {
        dd(point.x, base.x);
        dd(point.y, base.y);
    }

    void dd(Point3d& point, const Point3d& base) {
        dd(point.x, base.x);
        dd(point.y, base.y);
        dd(point.z, base.z);
    }

    void bt(double& thickness) {
        if (!r2000() || !choice(sameBits(thickness, 0)))
            bd(thickness);
    }

    void be(Point3d& extrusion) {
        if (!r2000() || !choice(sameBits(extrusion, Z_AXIS)))
            bd(extrusion);
    }

    void bytes(VmBlob& blob, std::size_t count) {
        if constexpr (READING)
            blob = data.bytes(count);
        else
            data.bytes(blob);
    }

    /// A handle that lies in the data.
    void handle(Handle& value, Link link = Link::Plain) {
        if constexpr (READING)
            value = data.reference();
        else
            data.reference(link, value);
    }

    /// Programs leave out references at the end of an object that are newer than they are.
    void reference(Link link, Handle& target) {
        if (referencesInPlace)
            handle(target, link);
        else if constexpr (READING)
            target = references.bitsLeft() >= 8 ? references.reference(own) : Handle();
        else
            references.reference(link, target);
    }

    // A count in each code: `whenWriting`, or what the file says.
    // clang-format off
    std::size_t rcCount(std::size_t whenWriting) { return count<&BitReader::rc, &BitWriter::rc>(whenWriting); }
    std::size_t bsCount(std::size_t whenWriting) { return count<&BitReader::bs, &BitWriter::bs>(whenWriting); }
    std::size_t blCount(std::size_t whenWriting) { return count<&BitReader::bl, &BitWriter::bl>(whenWriting); }
    std::size_t rlCount(std::size_t whenWriting) { return count<&BitReader::rl, &BitWriter::rl>(whenWriting); }
    // clang-format on

    /// `describe` takes an item, and uses up some data. A list that is being read grows only as its
    /// items turn out to be there.
    template <typename Item, typename Describe>
    void list(std::vector<Item>& items, std::size_t size, Describe describe) {
        constexpr std::size_t TRUSTED_SIZE = 64;
        if constexpr (READING)
            items.reserve(std::min(size, TRUSTED_SIZE));
        for (std::size_t i = 0; i < size && !failed(); ++i)
            describe(i < items.size() ? items[i] : items.emplace_back());
    }

    void bdList(auto& items, std::size_t size) {
        list(items, size, [&](auto& item) { bd(item); });
    }

    void rdList(auto& items, std::size_t size) {
        list(items, size, [&](auto& item) { rd(item); });
    }

    void referenceList(Link link, std::vector<Handle>& targets, std::size_t size) {
        if constexpr (READING)
            if (size > references.bitsLeft() / 8)
                fail();
        list(targets, size, [&](Handle& target) { reference(link, target); });
    }

private:
    bool isAtEnd() const {
        if constexpr (READING)
            return data.bitsLeft() == 0;
        else
            return false;
    }

    template <auto READ>
    using RawOf = std::invoke_result_t<decltype(READ), BitReader&>;

    template <auto READ, auto WRITE, typename Value>
    void number(Value& value) {
        if constexpr (std::is_same_v<Value, Point2d> || std::is_same_v<Value, Point3d>) {
            number<READ, WRITE>(value.x);
            number<READ, WRITE>(value.y);
            if constexpr (std::is_same_v<Value, Point3d>)
                number<READ, WRITE>(value.z);
        } else if constexpr (requires { value.begin(); }) {
            for (auto& element : value)
                number<READ, WRITE>(element);
        } else if constexpr (READING) {
            value = fromRaw<Value>((data.*READ)());
        } else {
            (data.*WRITE)(toRaw<RawOf<READ>>(value));
        }
    }

    template <auto READ, auto WRITE>
    std::size_t count(std::size_t size) {
        if (!READING && size > std::numeric_limits<RawOf<READ>>::max())
            fail();
        number<READ, WRITE>(size);
        return size;
    }

    void text(std::string& value) {
        if constexpr (READING) {
            value = data.text(data.bs());
        } else if (bsCount(value.empty() ? 0 : value.size() + 1) != 0) {
            data.bytes(asBytes(value));
            data.rc(0);
        }
    }

    bool failed_ = false;
};

using InArchive = Archive<BitReader>;
using OutArchive = Archive<BitWriter>;

}  // namespace vexal::dwg::bitcoded
