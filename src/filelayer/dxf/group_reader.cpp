#include "filelayer/dxf/group_reader.h"

#include "filelayer/database/xdata.h"
#include "math/numbers.h"

#include <charconv>
#include <limits>

namespace vexal::dxf {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr char END_OF_TEXT_FILE = '\x1a';

std::string_view trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

template <typename Integer>
std::optional<Integer> parseInteger(std::string_view text) {
    Integer value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value)
                                                                    : std::nullopt;
}

/// What is not finite stays so, in whichever spelling: "nan", "1e999", "-1.#IND".
std::optional<double> parseReal(std::string_view text) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (end != last)
        return *end == '#' ? std::optional(std::numeric_limits<double>::quiet_NaN()) : std::nullopt;
    if (error == std::errc::result_out_of_range && text.find('-', 1) == std::string_view::npos)
        return std::numeric_limits<double>::infinity();
    return value;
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
    const auto code = parseInteger<int>(trim(text.substr(0, text.find('\n'))));
    return code == RECORD_TYPE || code == COMMENT;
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
    if (error_ != Error::None || nextType_ == "EOF")
        return false;
    record.type.swap(nextType_);
    record.codes.clear();
    record.values.clear();
    record.texts.clear();
    while (const auto code = readCode()) {
        if (*code == RECORD_TYPE)
            return readNextType();
        if (!(*code == COMMENT ? readText().has_value() : readValue(*code, record)))
            break;
    }
    return false;
}

bool GroupReader::readNextType() {
    const auto type = readText();
    if (type)
        nextType_ = trim(type->substr(0, type->find(END_OF_TEXT_FILE)));
    return type.has_value();
}

std::optional<int> GroupReader::readCode() {
    int code = 0;
    if (binary_) {
        if (!wideCodes_ && !readBinaryNumber<std::uint8_t>(code))
            return std::nullopt;
        if ((wideCodes_ || code == WIDE_CODE_ESCAPE) && !readBinaryNumber<std::int16_t>(code))
            return std::nullopt;
        return code;
    }
    const auto line = readUpTo('\n');
    const auto parsed = line ? parseInteger<std::int16_t>(trim(*line)) : std::nullopt;
    if (!parsed)
        fail(Error::InvalidFile);
    return parsed;
}

bool GroupReader::readValue(int code, Record& record) {
    record.codes.push_back(static_cast<std::int16_t>(code));
    GroupValue& value = record.values.emplace_back();
    value.textStart = record.texts.size();
    const bool read = binary_ ? readBinaryValue(code, value, record.texts)
                              : readAsciiValue(code, value, record.texts);
    value.textLength = record.texts.size() - value.textStart;
    return read;
}

bool GroupReader::readAsciiValue(int code, GroupValue& value, std::string& texts) {
    const auto line = readText();
    if (!line)
        return false;
    const GroupType type = groupType(code);
    if (type == GroupType::Text || type == GroupType::Handle) {
        texts += *line;
        return true;
    }
    const std::string_view text = trim(*line);
    if (type == GroupType::Bytes)
        return appendHexBytes(text, texts) || fail(Error::InvalidFile);
    if (type != GroupType::Real)
        if (const auto integer = parseInteger<std::int64_t>(text)) {
            value.integer = *integer;
            return true;
        }
    const auto real = parseReal(text);
    if (!real)
        return fail(Error::InvalidFile);
    value.real = *real;
    value.integer = type == GroupType::Real ? 0 : saturate<std::int64_t>(*real);
    return true;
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
            return fail(Error::UnexpectedEndOfFile);
        texts += asText(file_.peek(count).first(count));
        file_.skip(count);
        return true;
    }
    default:
        const auto text = readText();
        texts += text.value_or("");
        return text.has_value();
    }
}

/// The last line of a file need not be ended.
std::optional<std::string_view> GroupReader::readUpTo(char terminator) {
    for (std::size_t searched = 0;;) {
        const std::string_view text = asText(file_.peek(searched + 1));
        if (const std::size_t end = text.find(terminator, searched); end != text.npos) {
            file_.skip(end + 1);
            return text.substr(0, end);
        }
        if (text.empty()) {
            fail(Error::UnexpectedEndOfFile);
            return std::nullopt;
        }
        if (text.size() == searched) {
            file_.skip(searched);
            return text;
        }
        searched = text.size();
    }
}

std::optional<std::string_view> GroupReader::readText() {
    auto text = readUpTo(binary_ ? '\0' : '\n');
    while (!binary_ && text && text->ends_with('\r'))
        text->remove_suffix(1);
    return text;
}

template <typename Number, typename Value>
bool GroupReader::readBinaryNumber(Value& value) {
    const auto number = BlobStream(file_.peek(sizeof(Number))).read<Number>();
    if (!number)
        return fail(Error::UnexpectedEndOfFile);
    file_.skip(sizeof(Number));
    value = *number;
    return true;
}

bool GroupReader::fail(Error error) {
    if (error_ == Error::None)
        error_ = error;
    return false;
}

}  // namespace vexal::dxf
