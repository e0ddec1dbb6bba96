// The envelope of a plot-style table: a header that ends in two lengths, then a zlib stream.
#include "engine/plotstyles/plot_style_table.h"
#include "engine/scoped_value.h"
#include "filelayer/database/kit.h"
#include "platform/files.h"

#define ZLIB_CONST
#include <zlib.h>

namespace vexal {
namespace {

constexpr std::size_t LENGTHS_OFFSET = 0x34;

/// A table of 255 styles has about 100 KB of text, and zlib packs a thousand bytes into one.
constexpr std::uint32_t MAX_TEXT_LENGTH = 16 << 20;

/// Runs `work` on a zlib stream that is set to read `compressed`.
template <typename Work>
bool withInflater(ByteSpan compressed, Work&& work) {
    z_stream stream{};
    stream.next_in = compressed.data();
    stream.avail_in = static_cast<uInt>(compressed.size());
    if (inflateInit(&stream) != Z_OK)
        return false;
    const ScopeExit end([&] { inflateEnd(&stream); });
    return work(stream);
}

/// Tries the stream out, keeping nothing, so that no memory is taken on the file's word alone.
bool inflatesTo(ByteSpan compressed, std::uint32_t length) {
    return withInflater(compressed, [&](z_stream& stream) {
        std::array<Bytef, 16384> discarded;
        int status = Z_OK;
        while (status == Z_OK && stream.total_out <= length) {
            stream.next_out = discarded.data();
            stream.avail_out = discarded.size();
            status = inflate(&stream, Z_NO_FLUSH);
        }
        return status == Z_STREAM_END && stream.total_out == length;
    });
}

bool inflatePlotStyleData(ByteSpan compressed, std::string& text) {
    return withInflater(compressed, [&](z_stream& stream) {
        stream.next_out = reinterpret_cast<Bytef*>(text.data());
        stream.avail_out = static_cast<uInt>(text.size());
        return inflate(&stream, Z_FINISH) == Z_STREAM_END;
    });
}

std::nullopt_t fail(Error error) {
    setErrorNumber(error);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readPlotStyleFile(std::string_view path) {
    const auto file = platform::readFile(path);
    if (!file)
        return fail(Error::CannotOpenFile);

    BlobStream stream(*file);
    if (!stream.seekBlobReader(LENGTHS_OFFSET))
        return fail(Error::InvalidFile);
    const std::uint32_t textLength = stream.read<std::uint32_t>().value_or(0);
    const std::uint32_t compressedLength = stream.read<std::uint32_t>().value_or(0);
    if (textLength == 0 || compressedLength == 0)
        return fail(Error::InvalidFile);
    const auto compressed = stream.readBlobBytes(compressedLength);
    if (!compressed)
        return fail(Error::ReadFailed);
    if (textLength > MAX_TEXT_LENGTH || !inflatesTo(*compressed, textLength))
        return fail(Error::General);

    std::string text(textLength, '\0');
    if (!inflatePlotStyleData(*compressed, text))
        return fail(Error::General);
    return text;
}

}  // namespace vexal
