/*
 * Brings entities and their lists into a state the rest of the program can rely on.
 * `repairEntityList` fixes the order and framing of a block's list, `completeEntity` derives flags
 * and defaults within one entity, and `gatherSimplePolylines` folds flat polylines into single
 * entities. The last needs a list that is already repaired, because it reads vertices up to a
 * SEQEND without looking for the end of the list.
 */
#include "filelayer/database/entity_repair.h"

#include "filelayer/database/contents.h"

namespace vexal {
namespace {

bool hasOnlyFiniteNumbers(Entity& entity) {
    bool finite = true;
    // The walker hands out references to the numbers, which is why the entity is not const
    // although nothing is changed.
    ContentWalker([&finite](double& number) { finite &= std::isfinite(number); })(entity);
    return finite;
}

/// Passes once over the entities between BLOCK and ENDBLK, and moves none unless one is dropped.
class SequenceRepair {
public:
    // `kept_` is the place for the next entity to keep. It never runs ahead of the entity being
    // read, so the list can be compacted in place.
    explicit SequenceRepair(EntityList& list) : list_(list), kept_(list.begin()) {}

    bool run() {
        for (Entity& entity : list_)
            if (admit(entity))
                keep(entity);
        // A sequence still open at the end of the list has no later entity to reveal that its
        // SEQEND is missing.
        noteUnendedSequence();
        list_.erase(kept_, list_.end());
        supplyMissingEnds();
        return complete_;
    }

private:
    bool admit(Entity& entity) {
        const EntityKind kind = entity.header.kind;
        // The exchange closes the sequence, so a second SEQEND is dropped. One after an INSERT
        // without attributes is dropped as well, by `hasMembers`.
        if (kind == EntityKind::Seqend)
            return std::exchange(memberKind_, EntityKind::None) != EntityKind::None && hasMembers();

        // Any entity other than a member ends the open sequence. A member of the wrong kind is
        // dropped without ending it: in POLYLINE, ATTRIB, VERTEX the vertex still belongs to the
        // polyline.
        const bool isMember = kind == EntityKind::Vertex || kind == EntityKind::Attrib;
        if (!isMember)
            noteUnendedSequence();
        if (kind == EntityKind::Block || kind == EntityKind::Endblk ||
            (isMember && kind != memberKind_))
            return false;
        // Only a number that is not finite makes the result incomplete; strays dropped above do
        // not. When a POLYLINE is dropped here no sequence is open, so its vertices and SEQEND go
        // too.
        const bool finite = hasOnlyFiniteNumbers(entity);
        complete_ &= finite;
        return finite;
    }

    void keep(Entity& entity) {
        // Until something is dropped, source and target are the same entity, which must not be
        // moved onto itself.
        if (&entity != &*kept_)
            *kept_ = std::move(entity);
        Entity& kept = *kept_++;
        if (auto* vertex = kept.as<VertexBody>()) {
            // In a flat polyline the elevation decides the height: with elevation 5, a vertex at
            // (1, 2, 0) becomes (1, 2, 5). `parent_` is a POLYLINE here, since `admit` lets a
            // vertex through only after one.
            if (const auto& polyline = *parent_->as<PolylineBody>(); polyline.is2d())
                vertex->point.z = polyline.elevation;
        } else if (kept.header.kind == EntityKind::Attrib) {
            parent_->as<InsertBody>()->attributesFollow = true;
        } else if (auto* insert = kept.as<InsertBody>()) {
            // What the file said is discarded; the flag comes back with the first ATTRIB that is
            // kept.
            insert->attributesFollow = false;
            memberKind_ = EntityKind::Attrib;
            parent_ = &kept;
        } else if (kept.is<PolylineBody>()) {
            memberKind_ = EntityKind::Vertex;
            // This points at the entity's final slot, not at where it was read, and remains valid
            // because the deque neither grows nor shrinks during the pass.
            parent_ = &kept;
        }
    }

    /// An INSERT that turns out to have no attributes has no SEQEND either.
    bool hasMembers() const { return sequenceMemberKind(*parent_) != EntityKind::None; }

    void noteUnendedSequence() {
        // The index is where the SEQEND belongs among the kept entities. For POLYLINE, VERTEX,
        // LINE it is noted at the LINE, when two are kept, so 2 is stored.
        if (std::exchange(memberKind_, EntityKind::None) != EntityKind::None && hasMembers())
            missingEnds_.push_back(static_cast<std::size_t>(kept_ - list_.begin()));
    }

    void supplyMissingEnds() {
        if (missingEnds_.empty())
            return;
        // The indices count entities before any SEQEND is added, so the list is rebuilt in one go
        // instead of inserting into it and shifting the later ones.
        EntityList repaired;
        std::size_t next = 0;
        const auto copyUpTo = [&](std::size_t end) {
            while (next < end)
                repaired.push_back(std::move(list_[next++]));
        };
        for (const std::size_t end : missingEnds_) {
            copyUpTo(end);
            Entity seqend = makeEntity(EntityKind::Seqend);
            // `repaired` is not empty here, because the parent of the sequence comes before the
            // noted index. The SEQEND takes the layer of the last member, or of the parent if
            // there is none.
            seqend.header.layer = repaired.back().header.layer;
            repaired.push_back(std::move(seqend));
        }
        copyUpTo(list_.size());
        list_ = std::move(repaired);
    }

    EntityList& list_;
    EntityList::iterator kept_;
    Entity* parent_ = nullptr;
    EntityKind memberKind_ = EntityKind::None;
    std::vector<std::size_t> missingEnds_;
    bool complete_ = true;
};

void completeWeights(std::vector<double>& weights, std::size_t pointCount, bool rational) {
    // Missing weights become 1 and surplus ones are cut: {2} with four control points becomes {2,
    // 1, 1, 1}. A curve that is not rational ends up with no weights.
    weights.resize(rational ? pointCount : 0, 1.0);
}

void complete(SplineBody& spline) {
    // This must come before the weights are resized, or weights that matter would be thrown away
    // for want of the flag.
    if (std::ranges::any_of(spline.weights, [](double weight) { return weight != 1; }))
        spline.flags.set(SplineFlag::Rational);
    completeWeights(spline.weights, spline.controlPoints.size(),
                    spline.flags.has(SplineFlag::Rational));
}

void complete(LwpolylineBody& polyline) {
    const auto any = [&](auto test) { return std::ranges::any_of(polyline.vertices, test); };
    polyline.flags.set(LwpolylineFlag::ConstantWidth, polyline.constantWidth != 0);
    polyline.flags.set(LwpolylineFlag::HasBulges, any([](auto& v) { return v.bulge != 0; }));
    polyline.flags.set(LwpolylineFlag::HasWidths,
                       any([](auto& v) { return v.startWidth != 0 || v.endWidth != 0; }));
}

void complete(MlineBody& mline) {
    // All vertices are cut to the smallest element count found, so an index valid for one vertex
    // is valid for each of them.
    std::size_t elementCount = mline.elementCount();
    for (const MlineVertex& vertex : mline.vertices)
        elementCount = std::min(elementCount, vertex.elements.size());
    for (MlineVertex& vertex : mline.vertices)
        vertex.elements.resize(elementCount);
}

void complete(HatchEllipseEdge& edge) {
    if (edge.endParameter > edge.startParameter)
        return;
    // The end has to lie beyond the start. Equal parameters mean a full turn: 1 to 1 becomes 1 to
    // 1 + 2π.
    const double sweep = normalizeAngle(edge.endParameter - edge.startParameter);
    edge.startParameter = normalizeAngle(edge.startParameter);
    edge.endParameter = edge.startParameter + (sweep > 1e-12 ? sweep : TWO_PI);
}

void complete(HatchBody& hatch) {
    for (HatchLoop& loop : hatch.loops) {
        loop.hasBulges |= std::ranges::any_of(loop.vertices, [](auto& v) { return v.bulge != 0; });
        for (HatchEdge& edge : loop.edges) {
            if (auto* ellipse = std::get_if<HatchEllipseEdge>(&edge))
                complete(*ellipse);
            else if (auto* spline = std::get_if<HatchSplineEdge>(&edge))
                completeWeights(spline->weights, spline->controlPoints.size(), spline->rational);
        }
    }
}

void complete(InsertBody& insert) {
    insert.rowCount = std::max<std::int16_t>(insert.rowCount, 1);
    insert.columnCount = std::max<std::int16_t>(insert.columnCount, 1);
}

void complete(ImageBody& image) {
    std::vector<Point2d>& clip = image.clipVertices;
    // Without a usable clip the whole image is shown. For a size of 640 by 480 the corners are
    // (-0.5, -0.5) and (639.5, 479.5), half a pixel outside the centres of the corner pixels.
    if (clip.size() < 2)
        clip = {{-0.5, -0.5}, image.size - Point2d{0.5, 0.5}};
    image.clipType = clip.size() == 2 ? ImageClipType::Rectangle : ImageClipType::Polygon;
    // A polygon is stored closed, with its first point repeated at the end; a rectangle stays at
    // two opposite corners.
    if (clip.size() > 2 && clip.front() != clip.back())
        clip.push_back(clip.front());
}

/// Whether the extrusion direction is that of the entity's coordinate system or of its thickness.
bool usesExtrusion(const Entity& entity) {
    if (const auto* polyline = entity.as<PolylineBody>())
        return polyline->is2d();
    // A 3DFACE is told by its kind, as it shares its body type with TRACE and SOLID, which do use
    // the extrusion.
    return !entity.is<SplineBody>() && !entity.is<VertexBody>() && !entity.is<RayBody>() &&
           entity.header.kind != EntityKind::Face3d;
}

void completeExtrusion(Entity& entity) {
    Point3d& extrusion = entity.header.extrusion;
    if (extrusion != Z_AXIS) {
        // A vector that only rounding keeps from being a unit stays, so that saving is stable.
        const auto isUnit = [&] { return std::abs(length(extrusion) - 1) < 1e-4; };
        if (!isUnit())
            extrusion = normalizeVector(extrusion);
        const bool isUpright = length(extrusion.xy()) < 1e-12 && extrusion.z > 0;
        // The second length test catches vectors that normalizing could not make a unit. A
        // direction within rounding of Z snaps to it exactly, so the comparison below works; (0,
        // 0, -1) is kept.
        if (!isUnit() || isUpright || !usesExtrusion(entity))
            extrusion = Z_AXIS;
    }
    entity.header.flags.set(EntityFlag::Extrusion, extrusion != Z_AXIS);
}

bool isSimplePolyline(const Entity& entity) {
    const auto* polyline = entity.as<PolylineBody>();
    return polyline && polyline->is2d() &&
           !polyline->flags.has({PolylineFlag::CurveFit, PolylineFlag::SplineFit});
}

/// Reads the vertices and the SEQEND from `cursor`.
LwpolylineBody gatherVertices(const PolylineBody& polyline, EntityCursor& cursor) {
    LwpolylineBody light{.elevation = polyline.elevation};
    light.flags.set(LwpolylineFlag::Closed, polyline.flags.has(PolylineFlag::Closed));
    light.flags.set(LwpolylineFlag::LinetypeGeneration,
                    polyline.flags.has(PolylineFlag::LinetypeGeneration));
    // The read that ends the loop also consumes the SEQEND, leaving the cursor at the next entity.
    // A vertex without a width of its own takes the polyline's.
    while (const auto* vertex = cursor.next()->as<VertexBody>())
        light.vertices.push_back(
            {vertex->point.xy(), vertex->bulge,
             vertex->startWidthGiven ? vertex->startWidth : polyline.startWidth,
             vertex->endWidthGiven ? vertex->endWidth : polyline.endWidth});
    return light;
}

}  // namespace

bool repairEntityList(BlockHeader& block) {
    EntityList& list = block.entities;
    // These defaults stand in for a missing BLOCK or ENDBLK, so even an empty list comes out with
    // both.
    Entity first = makeEntity(EntityKind::Block), last = makeEntity(EntityKind::Endblk);
    bool complete = true;
    if (!list.empty() && list.front().header.kind == EntityKind::Block) {
        complete = hasOnlyFiniteNumbers(list.front());
        // A BLOCK with a number that is not finite is replaced by the default one, and the result
        // reports the loss.
        if (complete)
            first = std::move(list.front());
        list.pop_front();
    }
    if (!list.empty() && list.back().header.kind == EntityKind::Endblk) {
        last = std::move(list.back());
        list.pop_back();
    }
    complete &= SequenceRepair(list).run();

    // The name in the block header wins over the one that the BLOCK entity carried.
    first.as<BlockBody>()->name = block.name;
    list.push_front(std::move(first));
    list.push_back(std::move(last));
    return complete;
}

void completeEntity(Entity& entity) {
    EntityHeader& header = entity.header;
    if (header.color > COLOR_BY_LAYER)
        header.color = COLOR_BY_LAYER;
    if (entity.is<EmptyBody>()) {
        header.thickness = 0;
        header.linetypeScale = 1;
    }
    completeExtrusion(entity);
    entity.body.visit([](auto& body) {
        // Bodies without an overload of `complete` are passed over, so a new body type needs one
        // above only if it has something to derive.
        if constexpr (requires { complete(body); })
            complete(body);
    });
}

void gatherSimplePolylines(EntityList& list) {
    EntityList gathered;
    for (EntityCursor cursor = rewindEntityList(list); cursor.peek();) {
        Entity entity = std::move(list[cursor.position++]);
        // The new body is complete before the assignment destroys the `PolylineBody` it was read
        // from. POLYLINE, VERTEX, VERTEX, SEQEND, LINE thus becomes two entities.
        if (isSimplePolyline(entity))
            entity.body = gatherVertices(*entity.as<PolylineBody>(), cursor);
        gathered.push_back(std::move(entity));
    }
    list = std::move(gathered);
}

}  // namespace vexal
