// Renders a drawing as a placeable Windows metafile, whose size is a length and not a pixel count.
#pragma once

#include "interface/callbacks.h"
#include "interface/writers/placeable_metafile.h"

namespace vexal {

class CWmfRenderer {
public:
    /// In tenths of a millimetre.
    void SetSize(std::int32_t width, std::int32_t height) { size_ = {width, height}; }
    void SetUnitsPerInch(std::int32_t units) { unitsPerInch_ = units; }
    /// On: one side is narrowed, so that the picture has the drawing's proportions.
    void SetFitToExtents(bool on) { fitToExtents_ = on; }
    void SetColorMode(bool on) { colorMode_ = on; }
    void SetBackColor(platform::Color color) { backColor_ = color; }

    /// No file is made of a drawing that cannot be drawn.
    bool Render(std::string_view drawingPath, std::string_view outputPath) const;

private:
    std::int32_t ToLogicalUnits(std::int32_t length) const;
    /// The metafile; `placement` is narrowed to the size that it was recorded for.
    std::optional<std::vector<std::uint8_t>> Record(DrawingRecord& drawing,
                                                    MetafilePlacement& placement) const;

    RenderReferences references_;
    std::int32_t unitsPerInch_ = 600;
    platform::Size size_{1200, 900};
    bool fitToExtents_ = false;
    bool colorMode_ = false;
    platform::Color backColor_ = platform::WHITE;
};

}  // namespace vexal
