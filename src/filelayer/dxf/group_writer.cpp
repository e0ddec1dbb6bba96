/*
 * Appends groups to `out_`, each as its code and then its value. The public calls compare their
 * own type with the one that the code demands and pass the value on to one another until the two
 * agree; only then is the code written, so it appears once. Below them, the private writers settle
 * how ASCII and binary files differ. The constructor must run before anything else is appended,
 * since a binary file begins with the sentinel.
 */
#include "filelayer/dxf/group_writer.h"

#include "filelayer/dxf/groups.h"

#include <charconv>

namespace vexal::dxf {
namespace {

constexpr int MAX_DECIMAL_PLACES = 16;

/// From here on a number is written with an exponent.
constexpr double FIXED_LIMIT = 1e30;

/// The characters of one number.
class Digits {
public:
    template <typename... Arguments>
    explicit Digits(Arguments... arguments) {
        end_ = std::to_chars(room_.data(), room_.data() + room_.size(), arguments...).ptr;
    }

    // The view points into this object, so a temporary `Digits` serves only within the expression
    // that makes it.
    std::string_view text() const { return {room_.data(), end_}; }

private:
    // The longest is a fixed real below 1e30: a sign, 30 digits, a point and 16 places, 48
    // characters in all.
    std::array<char, 64> room_;
    const char* end_ = nullptr;
};

bool isNumber(GroupType type) {
    return type != GroupType::Text && type != GroupType::Handle && type != GroupType::Bytes;
}

}  // namespace

GroupWriter::GroupWriter(const SaveOptions& options, VmBlob& out) : options_(options), out_(out) {
    if (isBinary())
        writeBlobBytes(out, asBytes(BINARY_SENTINEL));
}

void GroupWriter::text(int code, std::string_view value) {
    const GroupType type = groupType(code);
    // Text "12" under an integer code goes through `real` as 12.0 and ends in `integer` as 12.
    if (isNumber(type))
        return real(code, stringToDouble(value));
    if (type == GroupType::Bytes)
        return bytes(code, asBytes(value));
    writeCode(code);
    writeLine(value);
}

void GroupWriter::real(int code, double value) {
    if (groupType(code) != GroupType::Real)
        return integer(code, saturate<std::int64_t>(value));
    writeCode(code);
    writeReal(value);
}

void GroupWriter::integer(int code, std::int64_t value) {
    const GroupType type = groupType(code);
    if (!isNumber(type))
        return text(code, Digits(value).text());
    if (type == GroupType::Real)
        return real(code, static_cast<double>(value));
    writeCode(code);
    writeInteger(code, value);
}

void GroupWriter::handle(int code, Handle value) {
    text(code, upperCaseAscii(Digits(value.value(), 16).text()));
}

void GroupWriter::bytes(int code, ByteSpan value) {
    constexpr std::size_t BYTES_PER_GROUP = 127;
    // The body runs at least once, so empty data still gives a group. 300 bytes give groups of
    // 127, 127 and 46.
    do {
        const ByteSpan piece = value.first(std::min(value.size(), BYTES_PER_GROUP));
        value = value.subspan(piece.size());
        writeCode(code);
        if (isBinary()) {
            out_.push_back(static_cast<std::uint8_t>(piece.size()));
            writeBlobBytes(out_, piece);
            // Goes on to the loop's condition, past the hex digits and line end of the ASCII form.
            continue;
        }
        for (const std::uint8_t byte : piece)
            for (const int digit : {byte >> 4, byte & 0xF})
                out_.push_back(static_cast<std::uint8_t>("0123456789ABCDEF"[digit]));
        writeLine({});
    } while (!value.empty());
}

void GroupWriter::writeCode(int code) {
    if (!isBinary())
        return writeLine(Digits(code).text(), 3);
    // Before AC1012 a code below 255 takes one byte, while 1071 becomes the byte 255 and then 1071
    // in two bytes. Later versions use two bytes throughout.
    if (options_.version < FileVersion::AC1012) {
        out_.push_back(static_cast<std::uint8_t>(std::min<int>(code, WIDE_CODE_ESCAPE)));
        if (code < WIDE_CODE_ESCAPE)
            return;
    }
    writeBlobValue(out_, static_cast<std::int16_t>(code));
}

void GroupWriter::writeLine(std::string_view line, std::size_t width) {
    // Pads on the left, so code 0 becomes "  0"; a longer line is left whole.
    for (; width > line.size(); --width)
        out_.push_back(' ');
    writeBlobBytes(out_, asBytes(line));
    if (isBinary()) {
        out_.push_back('\0');
    } else {
        out_.push_back('\r');
        out_.push_back('\n');
    }
}

void GroupWriter::writeReal(double value) {
    // An angle can leave the range of doubles on its way to degrees.
    value = std::isfinite(value) ? value : 0;
    // Binary files keep the full double: the decimal places and the sign of zero are settled for
    // ASCII only.
    if (isBinary())
        return writeBlobValue(out_, value);
    const Digits digits(value,
                        std::abs(value) < FIXED_LIMIT ? std::chars_format::fixed
                                                      : std::chars_format::scientific,
                        std::clamp(options_.dxf.decimalPlaces, 0, MAX_DECIMAL_PLACES));
    std::string_view number = digits.text();
    // With three places -0.00001 comes out as "-0.000", which loses its sign here.
    if (!options_.dxf.signedZero && number.starts_with('-') &&
        number.find_first_not_of("-0.") == number.npos)
        number.remove_prefix(1);
    writeLine(number);
}

void GroupWriter::writeInteger(int code, std::int64_t value) {
    // The binary sizes must match those in `GroupReader::readBinaryValue`, or the reader loses its
    // place. Hence 8-bit codes below 290 fall to the last branch and take two bytes.
    const GroupType type = groupType(code);
    if (!isBinary())
        writeLine(Digits(value).text(), 6);
    else if (type == GroupType::Int8 && code >= FIRST_BOOLEAN_CODE)
        out_.push_back(static_cast<std::uint8_t>(value));
    else if (type == GroupType::Int32)
        writeBlobValue(out_, static_cast<std::int32_t>(value));
    else if (type == GroupType::Int64)
        writeBlobValue(out_, value);
    else
        writeBlobValue(out_, static_cast<std::int16_t>(value));
}

}  // namespace vexal::dxf
