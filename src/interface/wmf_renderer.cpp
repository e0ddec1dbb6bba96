/*
 * Records a drawing into a Windows metafile in memory and saves it with a placeable header.
 * `Render` turns the wanted lengths into logical units, and `Record` may then narrow that size
 * before it draws. The header is made from the same `placement` afterwards, so it describes the
 * size that was really recorded.
 */
#include "interface/wmf_renderer.h"

#include "filelayer/database/drawing_files.h"
#include "interface/drawing_view.h"
#include "platform/metafiles.h"

namespace vexal {

namespace {

platform::Size narrowedTo(Point2d extents, platform::Size size) {
    // A side this small gives no useful proportion and could mean a division by zero.
    if (extents.x <= 1 || extents.y <= 1)
        return size;
    const double ratio = extents.x / extents.y;
    // At 1200 by 900, a drawing of 200 by 100 gets 1200 by 600, and a square one gets 900 by 900.
    if (ratio > static_cast<double>(size.width) / size.height)
        return {size.width, saturate<std::int32_t>(size.width / ratio)};
    return {saturate<std::int32_t>(ratio * size.height), size.height};
}

}  // namespace

bool CWmfRenderer::Render(std::string_view drawingPath, std::string_view outputPath) const {
    MetafilePlacement placement{{ToLogicalUnits(size_.width), ToLogicalUnits(size_.height)},
                                unitsPerInch_};
    if (!references_ || !placement.isValid())
        return false;
    auto drawing = openDrawing(drawingPath);
    const auto metafile = drawing ? Record(*drawing, placement) : std::nullopt;
    // The recorded bytes stand on their own, so the drawing can go before the file is written.
    closeDrawing(drawing);
    CPlaceableMetafile holder;
    return metafile && holder.Create(*metafile, placement) && holder.Save(outputPath);
}

std::int32_t CWmfRenderer::ToLogicalUnits(std::int32_t length) const {
    constexpr std::int64_t TENTHS_OF_MM_PER_INCH = 254, MULTIPLE = 4;
    // Rounds down to a multiple of four: 1200 tenths at 600 units per inch give 708 * 4 = 2832.
    // The product is taken in 64 bits, as it could overflow 32.
    const std::int64_t count =
        std::int64_t{unitsPerInch_} * length / (MULTIPLE * TENTHS_OF_MM_PER_INCH);
    return saturate<std::int32_t>(static_cast<double>(MULTIPLE * count));
}

std::optional<std::vector<std::uint8_t>> CWmfRenderer::Record(DrawingRecord& drawing,
                                                              MetafilePlacement& placement) const {
    CDrawingView view;
    view.SetColorMode(colorMode_);
    view.SetBackColor(backColor_);
    if (!view.Load(drawing))
        return std::nullopt;
    // Must come before the metafile is created and the view fitted, since both use the narrowed
    // size.
    if (const auto extents = view.GetExtentsBox(); extents && fitToExtents_)
        placement.size = narrowedTo(extents->max, placement.size);

    const auto metafile = platform::createWindowsMetafile(placement.size);
    view.FitToRect({0, 0, placement.size.width, placement.size.height});
    return metafile && view.Draw(*metafile) ? metafile->close() : std::nullopt;
}

}  // namespace vexal
