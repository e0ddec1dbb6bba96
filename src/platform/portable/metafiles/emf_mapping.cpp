/*
 * Keeps the state that takes a metafile's logical coordinates to pixels of the picture. The
 * constructor derives a fixed last step from the header, the records handled by play() change the
 * steps before it, and toPicture() composes them afresh at each call. A drawing record is thus
 * placed by the mapping records played before it. The window and viewport extents can be set
 * freely in the isotropic and anisotropic modes alone; in the others they follow from the mode.
 */
#include "platform/portable/metafiles/emf_mapping.h"

#include <algorithm>
#include <optional>

namespace vexal::platform::emf {

namespace {

enum class WorldChange : std::uint32_t { Reset = 1, Prepend, Append, Replace };

PointF quotient(PointF a, PointF b) {
    return {a.x / b.x, a.y / b.y};
}

// Logical units in a millimetre, so LowEnglish, in hundredths of an inch, has about 3.94.
// Isotropic starts out like LowMetric. Text and Anisotropic have no fixed unit and give nothing.
std::optional<double> unitsPerMillimetre(MapMode mode) {
    constexpr double INCH = 25.4;
    switch (mode) {
    case MapMode::LowMetric:
    case MapMode::Isotropic:
        return 10;
    case MapMode::HighMetric:
        return 100;
    case MapMode::LowEnglish:
        return 100 / INCH;
    case MapMode::HighEnglish:
        return 1000 / INCH;
    case MapMode::Twips:
        return 1440 / INCH;
    default:
        return std::nullopt;
    }
}

}  // namespace

Mapping::Mapping(Record& header, Size picture) {
    constexpr std::size_t VERSION_TO_PALETTE_SIZE = 28;
    header.skip(Record::BOUNDS_SIZE);
    const Box frame = header.box();  // in hundredths of a millimetre
    require(header.dword() == SIGNATURE);
    header.skip(VERSION_TO_PALETTE_SIZE);
    const PointF pixels = header.point(), millimetres = header.point();
    const PointF frameSize = frame.to - frame.from;
    // These sizes and the frame's are divisors below, so zero must be refused first.
    require(std::min({pixels.x, pixels.y, millimetres.x, millimetres.y}) > 0);
    require(frameSize.x != 0 && frameSize.y != 0);

    pixelsPerMillimetre_ = quotient(pixels, millimetres);
    const PointF pictureSize{static_cast<double>(picture.width),
                             static_cast<double>(picture.height)};
    // Device pixels become hundredths of a millimetre, then lose the frame's corner, then are
    // fitted to the picture. At 4 pixels per millimetre, with a frame from 1000 to 11000 and a
    // picture 500 wide, pixel 240 goes to 6000, 5000 and finally 250.
    deviceToPicture_ = Affine::scaling(quotient({100, 100}, pixelsPerMillimetre_))
                           .then(Affine::translation(frame.from * -1))
                           .then(Affine::scaling(quotient(pictureSize, frameSize)));
}

bool Mapping::play(RecordType type, Record& record) {
    switch (type) {
    case RecordType::SetMapMode:
        setMode(MapMode{record.dword()});
        return true;
    case RecordType::SetWindowOrigin:
        windowOrigin_ = record.point();
        return true;
    case RecordType::SetViewportOrigin:
        viewportOrigin_ = record.point();
        return true;
    case RecordType::SetWindowExtent:
        setExtent(windowExtent_, record.point());
        return true;
    case RecordType::SetViewportExtent:
        setExtent(viewportExtent_, record.point());
        return true;
    case RecordType::ScaleWindowExtent:
        scaleExtent(windowExtent_, record);
        return true;
    case RecordType::ScaleViewportExtent:
        scaleExtent(viewportExtent_, record);
        return true;
    case RecordType::SetWorldTransform:
        world_ = record.transform();
        return true;
    case RecordType::ModifyWorldTransform:
        modifyWorld(record);
        return true;
    default:
        return false;
    }
}

Affine Mapping::toPicture() const {
    PointF scale = quotient(viewportExtent_, windowExtent_);
    if (mode_ == MapMode::Isotropic) {
        const double smaller = std::min(std::abs(scale.x), std::abs(scale.y));
        // Both axes take the smaller scale but keep their directions, so (2, -3) becomes (2, -2).
        // The stored extents stay as they were set, for later records to build on.
        scale = {std::copysign(smaller, scale.x), std::copysign(smaller, scale.y)};
    }
    return world_.then(Affine::translation(windowOrigin_ * -1))
        .then(Affine::scaling(scale))
        .then(Affine::translation(viewportOrigin_))
        .then(deviceToPicture_);
}

void Mapping::setMode(MapMode mode) {
    // Choosing the current mode again keeps its extents, and unknown numbers are ignored.
    if (mode == mode_ || mode < MapMode::Text || mode > MapMode::Anisotropic)
        return;
    mode_ = mode;
    if (mode == MapMode::Text) {
        windowExtent_ = viewportExtent_ = {1, 1};
    } else if (const auto units = unitsPerMillimetre(mode)) {
        windowExtent_ = {*units, *units};
        // The viewport's y is negative because these modes count upwards and the device downwards.
        // At 4 pixels per millimetre, LowMetric maps 10 units to 4 pixels. Anisotropic does not
        // get here and keeps the extents of the mode before it.
        viewportExtent_ = {pixelsPerMillimetre_.x, -pixelsPerMillimetre_.y};
    }
}

void Mapping::setExtent(PointF& extent, PointF value) {
    const bool isFree = mode_ == MapMode::Isotropic || mode_ == MapMode::Anisotropic;
    // Zero, infinity and NaN are not normal numbers, so a scaling record with a zero divisor
    // leaves the extent unchanged, and toPicture() is not given a zero to divide by from here.
    if (isFree && std::isnormal(value.x) && std::isnormal(value.y))
        extent = value;
}

void Mapping::scaleExtent(PointF& extent, Record& record) {
    // Each point holds a numerator and its divisor, not a position: 2 and 3 turn an extent of 300
    // into 200.
    const PointF xFraction = record.point(), yFraction = record.point();
    setExtent(extent, {extent.x * xFraction.x / xFraction.y, extent.y * yFraction.x / yFraction.y});
}

void Mapping::modifyWorld(Record& record) {
    // The transform comes before the kind of change in the record, so it is read even for a reset,
    // which does not use it.
    const Affine change = record.transform();
    switch (WorldChange{record.dword()}) {
    case WorldChange::Reset:
        world_ = {};
        break;
    case WorldChange::Prepend:
        // The transform named first is applied first: here the change acts before the world
        // transform, and in the next case after it.
        world_ = change.then(world_);
        break;
    case WorldChange::Append:
        world_ = world_.then(change);
        break;
    case WorldChange::Replace:
        world_ = change;
        break;
    }
}

}  // namespace vexal::platform::emf
