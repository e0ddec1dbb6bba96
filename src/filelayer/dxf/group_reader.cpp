#include "filelayer/dxf/group_reader.h"

#include "filelayer/database/xdata.h"
#include "math/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace vexal::dxf {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr char END_OF_TEXT_FILE = '\x1a';
constexpr std::size_t MAX_PLAIN_CODE_LINE = 6;

std::string_view trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

template <typename Integer>
bool parseInteger(std::string_view text, Integer& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

/// Half of a file's lines are codes, and nearly all of those are up to four characters of blanks
/// and digits. Gives the length of such a line, and 0 for any other.
std::size_t scanPlainCode(ByteSpan bytes, int& code) {
    if (bytes.size() < MAX_PLAIN_CODE_LINE)
        return 0;
    constexpr std::size_t WIDTH = MAX_PLAIN_CODE_LINE - 2;
    std::size_t at = 0;
    while (at < WIDTH && bytes[at] == ' ')
        ++at;
    const std::size_t firstDigit = at;
    int value = 0;
    while (at < WIDTH && bytes[at] >= '0' && bytes[at] <= '9')
        value = 10 * value + (bytes[at++] - '0');
    if (at == firstDigit)
        return 0;
    if (bytes[at] == '\r')
        ++at;
    code = value;
    return bytes[at] == '\n' ? at + 1 : 0;
}

/// Nearly every real in a file is a plain decimal such as "-12.5" with few digits. Such a number is
/// a whole number below 2^53 over a power of ten up to 10^22, both exact as doubles, so that one
/// division, which rounds correctly, gives the very double that the full parser would. Anything
/// else, such as an exponent or many digits, answers false and is left to that parser.
bool parsePlainDecimal(std::string_view text, double& value) {
    constexpr std::size_t MAX_DIGITS = 15;  // 10^15 < 2^53
    static constexpr std::array<double, MAX_DIGITS + 1> POWERS_OF_TEN = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.starts_with('-');
    const char* at = text.data() + (negative ? 1 : 0);
    const char* const end = text.data() + text.size();
    std::uint64_t digits = 0;
    const auto readDigits = [&] {
        const char* const first = at;
        for (; at != end && *at >= '0' && *at <= '9'; ++at)
            digits = 10 * digits + static_cast<std::uint64_t>(*at - '0');
        return static_cast<std::size_t>(at - first);
    };
    const std::size_t wholeDigits = readDigits();
    const bool hasPoint = wholeDigits != 0 && at != end && *at == '.';
    at += hasPoint ? 1 : 0;
    const std::size_t fractionDigits = hasPoint ? readDigits() : 0;
    if (wholeDigits == 0 || at != end || wholeDigits + fractionDigits > MAX_DIGITS)
        return false;
    const double magnitude = static_cast<double>(digits) / POWERS_OF_TEN[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

/// What is not finite stays so, in whichever spelling: "nan", "1e999", "-1.#IND".
bool parseReal(std::string_view text, double& value) {
    if (parsePlainDecimal(text, value))
        return true;
    if (text.starts_with('+'))
        text.remove_prefix(1);
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (end != last) {
        value = std::numeric_limits<double>::quiet_NaN();
        return *end == '#';
    }
    if (error == std::errc::result_out_of_range && text.find('-', 1) == std::string_view::npos)
        value = std::numeric_limits<double>::infinity();
    return true;
}

/// What a record's type looks like: a word with a letter in it ("3DFACE", "ACAD_TABLE") that is
/// not a number ("1E5"). Codes are numbers, so a value "0" is never followed by such a word, and
/// the pair cannot be mistaken for the start of a record.
bool isRecordName(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    if (!text.empty() && isLetter(text.front()))
        return true;  // nearly every one, and never a number
    double number = 0;
    return !std::ranges::any_of(text, isControlOrBlank) && std::ranges::any_of(text, isLetter) &&
           !parseReal(text, number);
}

std::string_view cleanType(std::string_view line) {
    return trim(line.substr(0, line.find(END_OF_TEXT_FILE)));
}

bool appendHexBytes(std::string_view digits, std::string& bytes) {
    for (; digits.size() >= 2; digits.remove_prefix(2)) {
        std::uint8_t byte = 0;
        if (std::from_chars(digits.data(), digits.data() + 2, byte, 16).ptr != digits.data() + 2)
            return false;
        bytes += static_cast<char>(byte);
    }
    return true;
}

}  // namespace

bool looksLikeDxf(ByteSpan head) {
    std::string_view text = asText(head);
    if (text.starts_with(BINARY_SENTINEL))
        return true;
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    int code = 0;
    return parseInteger(trim(text.substr(0, text.find('\n'))), code) &&
           (code == RECORD_TYPE || code == COMMENT);
}

GroupReader::GroupReader(BufferedFile& file) : file_(file) {
    const std::string_view head = asText(file.peek(BINARY_SENTINEL.size() + 2));
    if (head.starts_with(BINARY_SENTINEL)) {
        binary_ = true;
        const std::string_view firstCode = head.substr(BINARY_SENTINEL.size(), 2);
        wideCodes_ = firstCode == std::string_view("\0\0", 2) || firstCode == "\xE7\x03";
        file.skip(BINARY_SENTINEL.size());
    } else if (head.starts_with(BYTE_ORDER_MARK)) {
        file.skip(BYTE_ORDER_MARK.size());
    }
    Record leadingComments;
    readRecord(leadingComments);
}

bool GroupReader::readRecord(Record& record) {
    if (ended_ || nextType_ == "EOF")
        return false;
    record.type.swap(nextType_);
    record.clear();
    record_ = &record;
    for (int code = 0; binary_ ? readBinaryCode(code) : readAsciiCode(code);) {
        if (code == RECORD_TYPE)
            return readNextType(record);
        if (std::string_view comment;
            !(code == COMMENT ? readText(comment) : readValue(code, record)))
            break;
    }
    return std::exchange(codeLost_, false) && resynchronise(record, false);
}

/// The record before is whole once its successor's code has been read, even if the file ends
/// before the successor's type: then there is no successor to give. A type that is no name shows
/// that a value was taken for that code, so that the lines have slipped.
bool GroupReader::readNextType(Record& record) {
    std::string_view type;
    if (!readText(type))
        return true;
    nextType_ = cleanType(type);
    return binary_ || isRecordName(nextType_) || resynchronise(record, nextType_ == "0");
}

/// After a code line that is not a number nothing tells codes from values, until a line "0" with
/// a name after it. The record that was being read is given as far as it got, its last group
/// marked: whatever it held from there on is lost, so that neither it nor its item is whole.
bool GroupReader::resynchronise(Record& record, bool afterZero) {
    record.damage.push_back(record.codes.empty() ? 0 : record.codes.size() - 1);
    for (std::string_view line; readText(line);) {
        const std::string_view text = cleanType(line);
        if (afterZero && isRecordName(text)) {
            nextType_ = text;
            return true;
        }
        afterZero = text == "0";
    }
    return false;
}

bool GroupReader::readBinaryCode(int& code) {
    if (!wideCodes_ && !readBinaryNumber<std::uint8_t>(code))
        return false;
    return (!wideCodes_ && code != WIDE_CODE_ESCAPE) || readBinaryNumber<std::int16_t>(code);
}

bool GroupReader::readAsciiCode(int& code) {
    if (const std::size_t length = scanPlainCode(file_.peek(MAX_PLAIN_CODE_LINE), code)) {
        file_.skip(length);
        return true;
    }
    std::string_view line;
    if (!readText(line))
        return false;
    std::int16_t parsed = 0;
    if (!parseInteger(trim(line), parsed)) {
        codeLost_ = true;
        return false;
    }
    code = parsed;
    return true;
}

bool GroupReader::readValue(int code, Record& record) {
    record.addCode(static_cast<std::int16_t>(code));
    GroupValue& value = record.values.emplace_back();
    value.textStart = record.texts.size();
    const bool read = binary_ ? readBinaryValue(code, value, record.texts)
                              : readAsciiValue(code, value, record.texts);
    value.textLength = record.texts.size() - value.textStart;
    return read;
}

bool GroupReader::readAsciiValue(int code, GroupValue& value, std::string& texts) {
    std::string_view line;
    if (!readText(line))
        return false;
    switch (groupType(code)) {
    case GroupType::Text:
    case GroupType::Handle:
        texts += line;
        return true;
    case GroupType::Bytes:
        return appendHexBytes(trim(line), texts) || unreadable();
    case GroupType::Real:
        return parseReal(trim(line), value.real) || unreadable();
    default:
        if (parseInteger(trim(line), value.integer))
            return true;
        // Some programs write "1.0" where an integer belongs.
        if (!parseReal(trim(line), value.real))
            return unreadable();
        value.integer = saturate<std::int64_t>(value.real);
        return true;
    }
}

bool GroupReader::readBinaryValue(int code, GroupValue& value, std::string& texts) {
    switch (groupType(code)) {
    case GroupType::Real:
        return readBinaryNumber<double>(value.real);
    case GroupType::Int8:
        if (code >= FIRST_BOOLEAN_CODE)
            return readBinaryNumber<std::uint8_t>(value.integer);
        [[fallthrough]];
    case GroupType::Int16:
        return readBinaryNumber<std::int16_t>(value.integer);
    case GroupType::Int32:
        return readBinaryNumber<std::int32_t>(value.integer);
    case GroupType::Int64:
        return readBinaryNumber<std::int64_t>(value.integer);
    case GroupType::Bytes: {
        std::size_t count = 0;
        if (!readBinaryNumber<std::uint8_t>(count) || file_.peek(count).size() < count)
            return end();
        texts += asText(file_.peek(count).first(count));
        file_.skip(count);
        return true;
    }
    default:
        std::string_view text;
        const bool read = readText(text);
        texts += text;
        return read;
    }
}

/// The last line of a file need not be ended.
bool GroupReader::readText(std::string_view& text) {
    for (std::size_t searched = 0;;) {
        const std::string_view rest = asText(file_.peek(searched + 1));
        if (rest.empty())
            return end();
        const std::size_t end = rest.find(binary_ ? '\0' : '\n', searched);
        if (end != rest.npos || rest.size() == searched) {
            text = rest.substr(0, end);
            file_.skip(std::min(text.size() + 1, rest.size()));
            while (!binary_ && text.ends_with('\r'))
                text.remove_suffix(1);
            return true;
        }
        searched = rest.size();
    }
}

template <typename Number, typename Value>
bool GroupReader::readBinaryNumber(Value& value) {
    const auto number = BlobStream(file_.peek(sizeof(Number))).read<Number>();
    if (!number)
        return end();
    file_.skip(sizeof(Number));
    value = *number;
    return true;
}

bool GroupReader::end() {
    ended_ = true;
    return false;
}

/// The line is read, so the groups after it are where they should be.
bool GroupReader::unreadable() {
    record_->damage.push_back(record_->codes.size() - 1);
    return true;
}

}  // namespace vexal::dxf
