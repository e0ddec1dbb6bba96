/*
 * Turns what a matrix does to an arc, a text or an insert into the point, angles and factors that
 * an entity stores. The constructor settles the normal and the matrix into its coordinate system,
 * and the placing methods only read them. Each sends direction vectors through that matrix and
 * measures the images; where the matrix mirrors, a factor of -1 keeps the angles counterclockwise.
 */
#include "interface/saving/plane.h"

namespace vexal {
namespace {

constexpr double ROUNDING = 1e-9;

double angleOf(Point2d direction) {
    return normalizeAngle(std::atan2(direction.y, direction.x));
}

// A normal straight down counts as Z_AXIS too, so such a plane shows up as mirrored and not as
// tilted.
Point3d normalOf(const Matrix4& localToBlock) {
    const Point3d normal = unitCrossProduct(localToBlock.row(0), localToBlock.row(1));
    return length(normal.xy()) > ROUNDING ? normal : Z_AXIS;
}

}  // namespace

Plane::Plane(const Matrix4& localToBlock, bool mayTilt)
    : normal_(mayTilt ? normalOf(localToBlock) : Z_AXIS), toOcs_(localToBlock) {
    // The exact comparison works because `normalOf` returns Z_AXIS itself for a plane that is
    // level within rounding.
    if (normal_ != Z_AXIS)
        toOcs_ = localToBlock * matrixInvert(ocsMatrix(normal_)).value_or(Matrix4{});
}

std::optional<ArcBody> Plane::placeArc(const Point3d& centre, double radius, double start,
                                       double sweep) const {
    const Point2d from = placeVector(polar(start, radius));
    const Point2d quarterOn = placeVector(polar(start + HALF_PI, radius));
    const double sense = isMirrored() ? -1 : 1;
    // A circle survives only if two radii a quarter turn apart stay equally long and at right
    // angles.
    if (pointDistance(perpendicular(from) * sense, quarterOn) > ROUNDING * length(from))
        return std::nullopt;
    // Arcs run counterclockwise, so a reversed one starts at its old end: 0 to 90 degrees,
    // mirrored in x, has its start at 180 and becomes 90 to 180.
    const double first = angleOf(from) + std::min(sweep * sense, 0.0);
    return ArcBody{place(centre), length(from), normalizeAngle(first),
                   normalizeAngle(first + std::abs(sweep))};
}

TextBody Plane::placeText(TextBody text) const {
    TextParams& params = text.params;
    const Point2d turn = polar(params.rotation);
    const Point2d along = placeVector(turn) * (isMirrored() ? -1 : 1);
    const Point2d up = placeVector(rotate({std::tan(params.oblique), 1}, turn));
    const Point2d baseline = normalizeVector(along);
    // Only the part of `up` at right angles to the baseline is height; the part along it becomes
    // the oblique angle.
    const double heightFactor = cross(baseline, up);

    text.insertion = place(text.insertion);
    params.rotation = angleOf(baseline);
    params.height *= heightFactor;
    // The width factor is relative to the height, so the height's growth is divided out: stretched
    // 3 along and 2 up, the height doubles and the factor grows by 1.5.
    params.widthFactor *= length(along) / heightFactor;
    params.oblique = std::atan2(dot(baseline, up), heightFactor);
    params.generation.set(TextGeneration::Backward,
                          params.generation.has(TextGeneration::Backward) != isMirrored());
    // The justification is dropped, so the insertion point must already be the true start of the
    // baseline; `rewriteForVersion` sees to that with `placeTexts`.
    params.horizontal = HorizontalJustification::Left;
    params.vertical = VerticalJustification::Baseline;
    params.alignmentPoint = {};
    return text;
}

InsertBody Plane::placeInsert(InsertBody insert) const {
    const double sense = isMirrored() ? -1 : 1;
    const Point2d across = placeVector(polar(insert.rotation));
    const Point2d up = placeVector(polar(insert.rotation + HALF_PI));
    const Point3d stretch{length(across) * sense, length(up), toOcs_[2][2]};

    insert.insertion = place(insert.insertion);
    // Mirroring is held as a negative x scale with the direction turned back, so a block mirrored
    // in x at rotation 0 stays at 0. The column spacing takes the same sign.
    insert.rotation = angleOf(across * sense);
    insert.scale = {insert.scale.x * stretch.x, insert.scale.y * stretch.y,
                    insert.scale.z * stretch.z};
    insert.columnSpacing *= stretch.x;
    insert.rowSpacing *= stretch.y;
    return insert;
}

}  // namespace vexal
