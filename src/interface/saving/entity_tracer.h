// Turns what a drawer draws into entities of the kinds that every version has.
#pragma once

#include "engine/tracer.h"
#include "interface/saving/plane.h"

#include <map>

namespace vexal {

inline constexpr FileVersion FIRST_VERSION_WITH_EXTRUSION = FileVersion::AC1006;

/// What a part of an entity shares with it: the properties, but neither identity nor plane.
EntityHeader memberHeader(EntityHeader whole);

class EntityTracer final : public Tracer {
public:
    EntityTracer(DrawingRecord& drawing, FileVersion version);

    /// What is traced from here on has the layer and the other properties of `original`.
    void begin(const EntityHeader& original);

    /// The entities traced since `begin`. They have no handles yet.
    std::vector<Entity> end();

    void color(Color color) override;
    void line(const LineContext& line, const Point3d& start, const Point3d& end,
              PrimitiveId curve) override;
    bool arc(const LineContext& line, const Point3d& centre, double radius, double start,
             double sweep) override;
    void face(const LineContext& line, const std::array<Point3d, 4>& corners) override;
    void area(const LineContext& line, std::span<const Point3d> outline) override;
    void text(const LineContext& line, const Point3d& insertion, std::string_view text,
              const TextStyleRecord& style, const TextParams& params) override;
    void block(const BlockHeader& block, const Matrix4& toWorld, Color color) override;

private:
    /// Segments of one curve, each starting where the last one ended.
    struct Chain {
        EntityHeader header;
        PrimitiveId curve = NO_PRIMITIVE;
        std::vector<Point3d> points;  // in the block
    };

    Plane planeOf(const Matrix4& toBlock) const;
    EntityHeader headerFor(const LineContext& line, const Plane& plane) const;
    Handle storedStyle(const TextStyleRecord& style);
    void add(EntityHeader header, EntityKind kind, EntityBody body);
    void append(EntityHeader header, EntityKind kind, EntityBody body);
    void finishChain();
    void addPolyline(const EntityHeader& header, PolylineBody body,
                     std::span<const Point3d> points);

    DrawingRecord& drawing_;
    FileVersion version_;
    std::map<std::tuple<std::string, std::string, bool>, Handle> madeStyles_;

    EntityHeader properties_;
    Chain chain_;
    std::vector<Entity> pieces_;
};

}  // namespace vexal
