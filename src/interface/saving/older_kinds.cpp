#include "interface/saving/older_kinds.h"

#include "engine/clip_regions.h"
#include "engine/scoped_value.h"
#include "entities/text/text.h"
#include "filelayer/database/prepare.h"
#include "interface/saving/entity_tracer.h"
#include "traversal/dispatch.h"
#include "traversal/sort_order.h"

namespace vexal {
namespace {

using Entities = std::vector<Entity>;

Entities asPolyline(EntityHeader header, const LwpolylineBody& light) {
    PolylineBody polyline{.elevation = light.elevation,
                          .startWidth = light.constantWidth,
                          .endWidth = light.constantWidth};
    polyline.flags.set(PolylineFlag::Closed, light.flags.has(LwpolylineFlag::Closed));
    polyline.flags.set(PolylineFlag::LinetypeGeneration,
                       light.flags.has(LwpolylineFlag::LinetypeGeneration));
    const bool ownWidths = light.flags.has(LwpolylineFlag::HasWidths) &&
                           !light.flags.has(LwpolylineFlag::ConstantWidth);

    header.kind = EntityKind::Polyline;
    Entities entities{{header, polyline}};
    header = memberHeader(header);
    header.kind = EntityKind::Vertex;
    for (const LwpolylineVertex& vertex : light.vertices)
        entities.push_back({header, VertexBody{.point = withZ(vertex.point, light.elevation),
                                               .startWidthGiven = ownWidths,
                                               .endWidthGiven = ownWidths,
                                               .startWidth = ownWidths ? vertex.startWidth : 0,
                                               .endWidth = ownWidths ? vertex.endWidth : 0,
                                               .bulge = vertex.bulge}});
    header.kind = EntityKind::Seqend;
    entities.push_back({header, EmptyBody{}});
    return entities;
}

Entity asInsert(EntityHeader header, const DimensionBody& dimension) {
    header.kind = EntityKind::Insert;
    return {header, InsertBody{.insertion = dimension.blockInsertion,
                               .rotation = dimension.blockRotation,
                               .block = dimension.block}};
}

/// Gives a text or an insert the place that its extrusion gave it.
void flatten(Entity& entity) {
    const Plane plane(ocsMatrix(entity.header.extrusion), false);
    entity.header.thickness = plane.thickness({0, 0, entity.header.thickness});
    entity.header.extrusion = Z_AXIS;
    if (auto* text = entity.as<TextBody>())
        *text = plane.placeText(*text);
    else if (auto* insert = entity.as<InsertBody>())
        *insert = plane.placeInsert(*insert);
}

/// A version that cannot say how a text is justified has only its insertion point to go by.
void placeTexts(DrawingRecord& drawing) {
    for (std::size_t i = 0; i < drawing.blocks.size(); ++i)
        for (Entity& entity : drawing.blocks[i].entities)
            if (auto* text = entity.as<TextBody>()) {
                const TextPlacement placed = textPlacement(drawing, entity.header.kind, *text);
                text->insertion = placed.insertion;
                text->params = placed.params;
            }
}

template <typename... Bodies>
bool isAnyOf(const Entity& entity) {
    return (entity.is<Bodies>() || ...);
}

/// The kinds whose pieces take their place one by one.
bool breaksIntoPieces(const Entity& entity) {
    return isAnyOf<EllipseBody, SplineBody, MtextBody, PolylineBody, FaceBody, CircleBody, ArcBody,
                   ShapeBody>(entity);
}

/// The kinds whose pieces are kept together in a block.
bool becomesBlock(const Entity& entity) {
    return isAnyOf<HatchBody, LeaderBody, ToleranceBody, MlineBody, AcisBody, ProxyBody,
                   ArcAlignedTextBody, WipeoutBody>(entity);
}

class Rewriter {
public:
    Rewriter(DrawingRecord& drawing, FileVersion version)
        : drawing_(drawing), version_(version), tracer_(drawing, version),
          context_(startContext(drawing, tracer_)), block_(context_, matrixIdentity()) {}

    ~Rewriter() { endDrawing(drawing_); }

    /// The block's list as the version can hold it; nothing when it can as it is.
    std::optional<EntityList> rewriteBlock(const BlockHeader& block) {
        const EntityList& list = block.entities;
        // Where there is no sort table, the order of the list is the order of drawing.
        const SortentsList sortents =
            version_ < FileVersion::AC1012 ? loadSortents(drawing_, block.handle) : SortentsList{};
        if (sortents.empty() && std::ranges::none_of(list, [&](const Entity& entity) {
                return needsRewriting(entity);
            }))
            return std::nullopt;

        std::vector<EntityOrderRecord> order = buildDrawOrder(list, sortents);
        if (sortents.empty())
            std::ranges::sort(order, {}, &EntityOrderRecord::position);
        EntityList rewritten{list.front()};
        for (const EntityOrderRecord& record : order)
            std::ranges::move(rewrite({&list, record.position}), std::back_inserter(rewritten));
        rewritten.push_back(list.back());
        return rewritten;
    }

private:
    /// A context that draws into no viewport: all goes to the tracer or nowhere.
    static DrawContext& startContext(DrawingRecord& drawing, Tracer& tracer) {
        drawing.drawContext = std::make_shared<DrawContext>(drawing, drawing);
        DrawContext& context = *drawing.drawContext;
        context.viewports.emplace_back();
        context.viewportActive = {};
        context.curveScale = std::numeric_limits<double>::max();
        context.tracer = &tracer;
        readFrameSettings(context);
        resetClipRegions(context);
        return context;
    }

    bool losesExtrusion(const Entity& entity) const {
        return version_ < FIRST_VERSION_WITH_EXTRUSION && entity.header.hasExtrusion();
    }

    bool needsRewriting(const Entity& entity) const {
        const auto* face = entity.as<FaceBody>();
        const bool losesHiddenEdges =
            face && face->invisibleEdges != 0 && version_ < FileVersion::AC1006;
        return !versionHasEntity(version_, entity) || losesExtrusion(entity) || losesHiddenEdges;
    }

    /// What stands for the entity at the cursor and its vertices or attributes.
    Entities rewrite(EntityCursor cursor) {
        const Entity& entity = *cursor.next();
        if (needsRewriting(entity)) {
            const auto* light = entity.as<LwpolylineBody>();
            if (light && !losesExtrusion(entity))
                return asPolyline(entity.header, *light);
            if (light || breaksIntoPieces(entity))
                return standingFor(entity.header, trace(entity, cursor));
            if (becomesBlock(entity))
                return standingFor(entity.header, gathered(entity, trace(entity, cursor)));
        }

        const auto* dimension = entity.as<DimensionBody>();
        Entities kept{dimension && needsRewriting(entity) ? asInsert(entity.header, *dimension)
                                                          : entity};
        while (cursor.peek() && followsParent(cursor.peek()->header.kind))
            kept.push_back(*cursor.next());
        for (Entity& member : kept)
            if (losesExtrusion(member))
                flatten(member);
        return kept;
    }

    /// Runs the entity's drawer with nothing resolved, so that BYLAYER and BYBLOCK stay what they
    /// are.
    Entities trace(const Entity& entity, EntityCursor members) {
        const EntityHeader& header = entity.header;
        const ResolvedEntity unresolved{
            {.header = header,
             .line = {.context = &context_,
                      .matrices = &block_,
                      .linetype = {getLinetypeByHandle(drawing_, header.linetype), &drawing_},
                      .linetypeScale = header.linetypeScale,
                      .thickness = {0, 0, header.thickness},
                      .curveResolution = getCurveResolution()},
             .color = header.color,
             .layerColor = COLOR_BY_LAYER,
             .blockColor = COLOR_BY_BLOCK,
             .layerLinetype = {&drawing_.byLayerLinetype, &drawing_},
             .blockLinetype = {&drawing_.byBlockLinetype, &drawing_}}};
        const ScopedValue fillMode(drawing_.header.fillmode, 1);  // or a hatch would be lost
        tracer_.begin(header);
        dispatchEntity(unresolved, entity.body, members);
        return tracer_.end();
    }

    /// An insert of a new block that holds the pieces. They have all properties of their own, so
    /// the insert only hands on those of a block that it is in.
    Entities gathered(const Entity& original, Entities pieces) {
        if (pieces.empty())
            return {};
        const Handle block =
            addBlock(drawing_, original.is<HatchBody>() ? "*X" : "*U", BlockFlag::Anonymous);
        for (Entity& piece : pieces)
            appendEntity(drawing_, block, std::move(piece));

        Entity insert = makeEntity(EntityKind::Insert, InsertBody{.block = block});
        insert.header.layer = original.header.layer;
        insert.header.flags =
            original.header.flags & Flags{EntityFlag::PaperSpace, EntityFlag::Invisible};
        insert.header.flags.set(EntityFlag::PlotStyleByBlock);
        insert.header.color = COLOR_BY_BLOCK;
        insert.header.lineweight = LINEWEIGHT_BY_BLOCK;
        insert.header.linetype = drawing_.byBlockLinetype.handle;
        return {std::move(insert)};
    }

    /// The first takes over the handle, so that groups and sort tables still name it.
    static Entities standingFor(const Identity& original, Entities entities) {
        if (!entities.empty())
            static_cast<Identity&>(entities.front().header) = original;
        return entities;
    }

    DrawingRecord& drawing_;
    FileVersion version_;
    EntityTracer tracer_;
    DrawContext& context_;
    ViewportMatrices block_;
};

}  // namespace

bool rewriteForVersion(DrawingRecord& drawing, FileVersion version) {
    // A drawer that runs out of memory leaves out the rest, which will do for a picture only.
    const ScopedValue<FailureHook> failLoudly(kit().errorHook,
                                              [](FailureCode) { throw std::bad_alloc(); });
    placeTexts(drawing);
    std::vector<std::optional<EntityList>> lists(drawing.blocks.size());
    try {
        const WorkBudget budget(drawing.fileSize);
        Rewriter rewriter(drawing, version);
        for (std::size_t i = 0; i < lists.size(); ++i)
            lists[i] = rewriter.rewriteBlock(drawing.blocks[i]);
    } catch (const PassAbandoned&) {
        return false;
    }
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i])
            drawing.blocks[i].entities = std::move(*lists[i]);
    return true;
}

}  // namespace vexal
