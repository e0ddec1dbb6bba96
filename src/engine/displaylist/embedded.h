// The layout of the picture records in a cell's stream, stated once for writing and for reading.
#pragma once

#include "engine/displaylist/cells.h"
#include "engine/host_records.h"

#include <concepts>

namespace vexal {

// Appends fields as raw bytes and lists as a 32-bit count followed by the items, so three device
// points take 4 + 3 * 8 = 28 bytes. It offers the same `value` and `list` as the reader, which
// lets one `transferEmbedded` serve both directions.
class EmbeddedWriter {
public:
    explicit EmbeddedWriter(CellStream& stream) : stream_(stream) {}

    void value(const auto& field) { writeBlobValue(stream_, field); }

    void list(const auto& items) {
        value(static_cast<std::uint32_t>(items.size()));
        for (const auto& item : items)
            value(item);
    }

private:
    CellStream& stream_;
};

/// Reads only what an `EmbeddedWriter` wrote, so nothing is ever missing.
class EmbeddedReader {
public:
    explicit EmbeddedReader(BlobStream& stream) : stream_(stream) {}

    template <typename Field>
    void value(Field& field) {
        field = stream_.read<Field>().value();
    }

    template <typename Item>
    void list(std::vector<Item>& items) {
        items.resize(count());
        for (Item& item : items)
            value(item);
    }

    // The span owns no bytes, so those it points to must outlive the record.
    void list(ByteSpan& bytes) { bytes = stream_.readBlobBytes(count()).value(); }

private:
    std::uint32_t count() { return stream_.read<std::uint32_t>().value(); }

    BlobStream& stream_;
};

// Admits a const record for writing and a mutable one for reading.
template <typename Record, typename Wanted>
concept MaybeConst = std::same_as<std::remove_const_t<Record>, Wanted>;

// The archive goes by value, yet its copies share one stream through the reference they hold.
void transferEmbedded(auto archive, MaybeConst<ByteSpan> auto& record) {
    archive.list(record);
}

// The order of these calls is the layout in the stream, for both directions.
void transferEmbedded(auto archive, MaybeConst<ImageRecord> auto& record) {
    archive.value(record.firstCorner);
    archive.value(record.oppositeCorner);
    archive.list(record.clipPoints);
    archive.list(record.picture);
}

void transferEmbedded(auto archive, MaybeConst<QuadRecord> auto& record) {
    archive.value(record.hostImage);
    archive.value(record.corners);
    archive.list(record.viewportClip);
    archive.list(record.boundary);
    archive.list(record.boundaryInPixels);
}

}  // namespace vexal
