// Recording vector pictures as metafiles, and playing enhanced ones back.
#pragma once

#include "platform/device_context.h"

#include <string_view>
#include <vector>

namespace vexal::platform {

/// A device context that records in memory what is drawn into it.
class MetafileContext : public DeviceContext {
public:
    /// Ends the recording and gives the metafile as a file would hold it.
    virtual std::optional<std::vector<std::uint8_t>> close() = 0;
};

struct EnhMetafileDescription {
    std::string_view application, picture;
};

/// An enhanced metafile (EMF) whose frame is `size` pixels of the screen. Null on failure.
std::unique_ptr<MetafileContext> createEnhMetafile(Size size, EnhMetafileDescription description);

/// A Windows metafile (WMF) that stretches `extent` logical units to wherever it is played.
std::unique_ptr<MetafileContext> createWindowsMetafile(Size extent);

/// Stretches an enhanced metafile's frame over the whole picture. False when it is damaged.
bool playEnhMetafile(std::span<const std::uint8_t> metafile, Bitmap& picture);

}  // namespace vexal::platform
