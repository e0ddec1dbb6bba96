// A small plot-style table, and the file that holds one.
#pragma once

#include "filelayer/database/blob.h"

#include <string>
#include <zlib.h>

namespace vexal::test {

/// The errors are added to the two lengths that the file states.
inline std::string tableFile(std::string_view text, std::int64_t textError = 0,
                             std::int64_t compressedError = 0) {
    VmBlob compressed(compressBound(text.size()));
    uLongf size = compressed.size();
    compress(compressed.data(), &size, asBytes(text).data(), text.size());
    VmBlob file(0x34);
    writeBlobValue(file, static_cast<std::uint32_t>(std::ssize(text) + textError));
    writeBlobValue(file, static_cast<std::uint32_t>(std::int64_t(size) + compressedError));
    writeBlobBytes(file, ByteSpan(compressed).first(size));
    return std::string(asText(file));
}

inline constexpr std::string_view TWO_STYLES = R"(description="Two pens
aci_table_available=TRUE
aci_table{
 0="Thick
 2="Thin
 3="Absent
 255="Thin
}
plot_style{
 0{
  name="Thin
  localized_name="Fin
  color=16777215
  lineweight=9
 }
 1{
  name="Thick
  lineweight=27
 }
}
custom_lineweight_table{
 8=0.3
 27=9
}
)";

}  // namespace vexal::test
