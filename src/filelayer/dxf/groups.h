// A DXF file is a run of groups, each a code and a value, and a group with code 0 begins a record.
// This is one record as it was read, in storage that the next record reuses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::dxf {

/// The 22 bytes that a binary DXF file begins with.
inline constexpr std::string_view BINARY_SENTINEL{"AutoCAD Binary DXF\r\n\x1a\0", 22};

/// Where group codes are single bytes, this one announces a code of two.
inline constexpr std::uint8_t WIDE_CODE_ESCAPE = 255;

/// Of the 8-bit groups, binary files give only those from here on a single byte.
inline constexpr int FIRST_BOOLEAN_CODE = 290;

inline constexpr int RECORD_TYPE = 0;
inline constexpr int VARIABLE_NAME = 9;
inline constexpr int SUBCLASS_MARKER = 100;
inline constexpr int EMBEDDED_OBJECT = 101;
inline constexpr int APPLICATION_GROUP = 102;
inline constexpr int OWNER = 330;
inline constexpr int COMMENT = 999;

/// From the code of a point's x to that of its y, and on to that of its z.
inline constexpr int NEXT_COORDINATE = 10;

inline constexpr std::string_view REACTORS_GROUP = "{ACAD_REACTORS";
inline constexpr std::string_view EXTENSION_GROUP = "{ACAD_XDICTIONARY";

struct GroupValue {
    double real = 0;
    std::int64_t integer = 0;
    std::size_t textStart = 0, textLength = 0;  ///< of texts, handles and bytes
};

/// Groups are added through `addCode` and removed by `clear`, which keep track of where each
/// common code first comes: most fields that a description asks for are not there, and a record
/// then need not be searched to learn so.
struct Record {
    std::string type;
    std::vector<std::int16_t> codes;
    std::vector<GroupValue> values;
    std::string texts;
    /// The positions of the groups whose values could not be read, nearly always none.
    std::vector<std::size_t> damage;

    Record() : firstOfCode_(TRACKED_CODES, NOWHERE) {}

    std::string_view text(std::size_t position) const {
        return {texts.data() + values[position].textStart, values[position].textLength};
    }

    void clear() {
        for (const std::int16_t code : codes)
            if (isTracked(code))
                firstOfCode_[static_cast<std::size_t>(code)] = NOWHERE;
        codes.clear();
        values.clear();
        texts.clear();
        damage.clear();
    }

    bool damaged() const { return !damage.empty(); }

    void addCode(std::int16_t code) {
        if (isTracked(code)) {
            std::size_t& first = firstOfCode_[static_cast<std::size_t>(code)];
            first = std::min(first, codes.size());
        }
        codes.push_back(code);
    }

    /// The first position with `code`, which is beyond every position when there is none; nothing
    /// when the record keeps no track of `code`.
    std::optional<std::size_t> firstWith(int code) const {
        if (!isTracked(code))
            return std::nullopt;
        return firstOfCode_[static_cast<std::size_t>(code)];
    }

private:
    /// All the codes that entities, tables, objects and extended data use.
    static constexpr int TRACKED_CODES = 1072;
    static constexpr std::size_t NOWHERE = std::numeric_limits<std::size_t>::max();
    static constexpr bool isTracked(int code) { return code >= 0 && code < TRACKED_CODES; }

    std::vector<std::size_t> firstOfCode_;
};

}  // namespace vexal::dxf
