// A Windows metafile behind the 22-byte header that says how large its picture is meant to be.
#pragma once

#include "platform/graphics.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vexal {

/// The picture's size in logical units, and how many of those make an inch.
struct MetafilePlacement {
    platform::Size size;
    std::int32_t unitsPerInch = 0;

    /// Whether all three are positive and fit the header's 16 bits.
    bool isValid() const;
};

/// The exclusive or of a header's first ten words.
std::uint16_t placeableHeaderChecksum(std::span<const std::uint8_t> header);

std::optional<std::vector<std::uint8_t>>
buildPlaceableMetafile(std::span<const std::uint8_t> metafile, const MetafilePlacement& placement);

/// Holds a metafile picture in one block of memory.
class CMetafileHolder {
public:
    virtual ~CMetafileHolder() = default;

    virtual bool Create(std::span<const std::uint8_t> metafile, const MetafilePlacement&) = 0;
    /// These three are false when nothing is held.
    virtual bool Free() = 0;
    virtual bool CopyToClipboard() const = 0;
    virtual bool Save(std::string_view path) const = 0;
};

class CPlaceableMetafile final : public CMetafileHolder {
public:
    bool Create(std::span<const std::uint8_t> metafile, const MetafilePlacement&) override;
    bool Free() override;
    bool CopyToClipboard() const override;
    /// A file that could be written only in part is removed.
    bool Save(std::string_view path) const override;

    std::optional<std::vector<std::uint8_t>> DuplicateBlock() const { return block_; }

private:
    std::optional<std::vector<std::uint8_t>> block_;
};

}  // namespace vexal
