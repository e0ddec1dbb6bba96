#include "filelayer/database/finish.h"

#include "filelayer/database/contents.h"
#include "filelayer/database/entity_repair.h"
#include "filelayer/database/kit.h"
#include "filelayer/database/standard_objects.h"
#include "filelayer/database/standard_records.h"
#include "filelayer/database/viewport_xdata.h"

#include <limits>

namespace vexal {
namespace {

constexpr std::uint64_t FIRST_PROVISIONAL = std::uint64_t{0xF} << 60;

/// New handles count on from the highest below this, and so never reach the provisional ones.
constexpr Handle SEED_LIMIT{std::uint64_t{0xE} << 60};

std::optional<std::size_t> slotOf(const DrawingRecord& drawing, Handle provisional) {
    const std::uint64_t slot = provisional.value() - FIRST_PROVISIONAL;
    if (!isProvisional(provisional) || slot >= drawing.provisionalHandles.size())
        return std::nullopt;
    return static_cast<std::size_t>(slot);
}

/// Calls `visit` with the identity of everything but the entities.
template <typename Visitor>
void forEachRecordAndObject(DrawingRecord& drawing, Visitor visit) {
    forEachTable(drawing, [&](auto& table) {
        for (auto& record : table)
            visit(record);
    });
    visit(drawing.byBlockLinetype);
    visit(drawing.byLayerLinetype);
    for (Object& object : drawing.objects)
        visit(object.header);
    forEachTable(drawing, [&](auto& table) { visit(table.control); });
}

/// Gives everything a handle of its own and indexes it. The first to have a handle keeps it.
class HandleAssigner {
public:
    explicit HandleAssigner(DrawingRecord& drawing) : drawing_(drawing) {}

    void run() {
        raiseSeed();
        bool changed = false;
        forEachRecordAndObject(drawing_, [&](Identity& thing) {
            if (isProvisional(thing.handle) || !taken_.insert(thing.handle, true)) {
                renumber(thing.handle);
                changed = true;
            }
        });
        if (changed) {
            forEachTable(drawing_, [](auto& table) { table.reindex(); });
            drawing_.objects.reindex();
        }
        indexEntities();
    }

private:
    void raiseSeed() {
        Handle& seed = drawing_.header.handseed;
        if (!seed || seed >= SEED_LIMIT)
            seed = Handle(1);
        const auto stayAbove = [&seed](const Identity& thing) {
            if (thing.handle >= seed && thing.handle < SEED_LIMIT)
                seed = Handle(thing.handle.value() + 1);
        };
        forEachRecordAndObject(drawing_, stayAbove);
        for (const BlockHeader& block : drawing_.blocks) {
            entityCount_ += block.entities.size();
            for (const Entity& entity : block.entities)
                stayAbove(entity.header);
        }
    }

    void indexEntities() {
        HandleMap<EntityLocation>& index = drawing_.entityIndex = {};
        index.reserve(entityCount_);
        EntityLocation location;
        for (BlockHeader& block : drawing_.blocks) {
            location.position = 0;
            for (Entity& entity : block.entities) {
                Handle& handle = entity.header.handle;
                if (isProvisional(handle) || taken_.contains(handle) ||
                    !index.insert(handle, location))
                    index.insert(renumber(handle), location);
                ++location.position;
            }
            ++location.block;
        }
    }

    Handle renumber(Handle& handle) {
        const Handle old = std::exchange(handle, allocateHandle(drawing_));
        resolveProvisional(drawing_, old, handle);
        return handle;
    }

    DrawingRecord& drawing_;
    HandleMap<bool> taken_;
    std::size_t entityCount_ = 0;
};

/// Follows the provisional handles, and replaces what the engine could not look up.
class ReferenceRepair {
public:
    explicit ReferenceRepair(const DrawingRecord& drawing)
        : drawing_(drawing), standardStyle_(drawing.textStyles.handleOf(STANDARD_NAME)) {}

    void operator()(Handle& handle, Target target) const {
        // A name used before its record was met, and that record without a handle: two steps.
        if (isProvisional(handle))
            handle = follow(follow(handle));
        if (target == Target::Layer && !drawing_.layers.positionOf(handle))
            handle = drawing_.layers[0].handle;
        else if (target == Target::Linetype && (!handle || !getLinetypeByHandle(drawing_, handle)))
            handle = drawing_.byLayerLinetype.handle;
        else if (target == Target::TextStyle && !drawing_.textStyles.positionOf(handle))
            handle = standardStyle_;
    }

private:
    Handle follow(Handle handle) const {
        if (!isProvisional(handle))
            return handle;
        const auto slot = slotOf(drawing_, handle);
        return slot ? drawing_.provisionalHandles[*slot] : Handle{};
    }

    const DrawingRecord& drawing_;
    Handle standardStyle_;
};

/// AC1015 split two dimension variables in two each. Both forms are kept, one derived.
void reconcileDimVariables(DimVariables& v, FileVersion version) {
    constexpr int FIT_WITH_LEADER = 4, BEST_FIT = 3;
    constexpr int ARCHITECTURAL = 4, FRACTIONAL = 5, UNSTACKED_OFFSET = 2, NOT_STACKED = 2;
    const auto narrow = [](int value) { return static_cast<std::int16_t>(value); };
    if (version < FileVersion::AC1015) {
        v.dimatfit = narrow(std::min<int>(v.dimfit, BEST_FIT));
        v.dimtmove = narrow(v.dimfit >= FIT_WITH_LEADER ? v.dimfit - BEST_FIT : 0);
        v.dimlunit = narrow(v.dimunit > FRACTIONAL ? v.dimunit - UNSTACKED_OFFSET : v.dimunit);
        if (v.dimunit > FRACTIONAL && v.dimlunit <= FRACTIONAL)
            v.dimfrac = NOT_STACKED;
    } else {
        const bool unstacked =
            v.dimlunit > FRACTIONAL || (v.dimlunit >= ARCHITECTURAL && v.dimfrac == NOT_STACKED);
        v.dimfit = narrow(v.dimtmove != 0 ? BEST_FIT + v.dimtmove : v.dimatfit);
        v.dimunit = narrow(unstacked ? v.dimlunit + UNSTACKED_OFFSET : v.dimlunit);
    }
}

void completeRecords(DrawingRecord& drawing) {
    forEachTable(drawing, [](auto& table) {
        for (TableRecord& record : table)
            record.owner = table.control.handle;
    });
    drawing.byLayerLinetype.owner = drawing.linetypes.control.handle;
    drawing.byBlockLinetype.owner = drawing.linetypes.control.handle;
    drawing.acadApplication = drawing.appIds.handleOf(ACAD_APPLICATION_NAME);

    for (LayerRecord& layer : drawing.layers) {
        layer.linetypeDrawing = layer.plotStyleDrawing = &drawing;
        if (!drawing.linetypes.find(layer.linetype))
            layer.linetype = drawing.linetypes[0].handle;
        if (std::abs(layer.color) >= COLOR_BY_LAYER)
            layer.color = layer.isOff() ? -COLOR_WHITE : COLOR_WHITE;
    }
    for (LinetypeRecord& linetype : drawing.linetypes)
        linetype.dashes.resize(std::min(linetype.dashes.size(), MAX_LINETYPE_DASHES));
    reconcileDimVariables(drawing.header, drawing.version);
    for (DimStyleRecord& style : drawing.dimStyles)
        reconcileDimVariables(style, drawing.version);
}

void completeObjects(DrawingRecord& drawing) {
    for (BlockHeader& block : drawing.blocks) {
        Object* object = drawing.objects.find(block.layout);
        auto* layout = object ? object->as<LayoutBody>() : nullptr;
        if (layout && !drawing.blocks.find(layout->block))
            layout->block = block.handle;
        if (!layout || layout->block != block.handle)
            block.layout = {};
    }
    for (Object& object : drawing.objects) {
        object.header.type = registerObjectType(drawing.classes, object.body);
        if (const auto* layout = object.as<LayoutBody>())
            if (BlockHeader* block = drawing.blocks.find(layout->block); block && !block->layout)
                block->layout = object.header.handle;
    }
}

/// A layer without a plot style has the one named "Normal".
void supplyLayerPlotStyles(DrawingRecord& drawing) {
    const Handle normal = findNamedObject(drawing, PLOT_STYLE_DICTIONARY, NORMAL_PLOT_STYLE_NAME);
    for (LayerRecord& layer : drawing.layers)
        if (!layer.plotStyle)
            layer.plotStyle = normal;
}

/// Files number the viewports of the active layout only, and give the others no status either.
void completeViewports(DrawingRecord& drawing, const BlockHeader& block,
                       const std::vector<Entity*>& viewports) {
    const bool numbered = std::ranges::any_of(
        viewports, [](const Entity* viewport) { return viewport->as<ViewportBody>()->id != 0; });
    const bool stacked = numbered || std::ranges::any_of(viewports, [](const Entity* viewport) {
                             return viewport->as<ViewportBody>()->status != 0;
                         });
    std::int16_t id = 0;
    for (Entity* viewport : viewports) {
        takeViewFromXdata(*viewport, drawing.acadApplication,
                          drawing.version < FileVersion::AC1015);
        ViewportBody& body = *viewport->as<ViewportBody>();
        if (!numbered && id < std::numeric_limits<std::int16_t>::max())
            body.id = ++id;
        if (!stacked && !body.flags.has(ViewportFlag::Off))
            body.status = id;
        if (block.handle == drawing.paperSpaceBlock)
            drawing.viewports.push_back(viewport->header.handle);
    }
}

/// A DXF file knows a shape by its name alone, a DWG file by its number in one of the shape files.
void identifyShapes(DrawingRecord& drawing, const std::vector<ShapeBody*>& shapes) {
    if (shapes.empty() || !kit().shapeListHook)
        return;
    std::vector<ShapeBody> known;
    NameIndex byName;
    std::unordered_map<Handle, std::unordered_map<std::int16_t, std::string>> byNumber;
    for (const TextStyleRecord& style : drawing.textStyles) {
        if (!style.flags.has(TextStyleFlag::ShapeFile))
            continue;
        for (const ShapeName& shape : kit().shapeListHook(drawing, style)) {
            byName.add(shape.name, known.size());
            known.push_back({.number = shape.number, .style = style.handle});
            byNumber[style.handle].emplace(shape.number, shape.name);
        }
    }
    for (ShapeBody* shape : shapes) {
        if (shape->name.empty()) {
            shape->name = byNumber[shape->style][shape->number];
        } else if (const auto position = byName.find(shape->name); position && !shape->style) {
            shape->number = known[*position].number;
            shape->style = known[*position].style;
        }
    }
}

void completeEntities(DrawingRecord& drawing, const ReferenceRepair& repairReference) {
    ContentWalker repairReferences(repairReference);
    std::vector<ShapeBody*> shapes;
    drawing.viewports.clear();
    for (BlockHeader& block : drawing.blocks) {
        const bool inPaperSpace = isPaperSpace(drawing, block);
        std::vector<Entity*> viewports;
        for (Entity& entity : block.entities) {
            repairReferences(entity);
            completeEntity(entity);
            entity.header.kind = registerEntityKind(drawing.classes, entity);
            entity.header.flags.set(EntityFlag::PaperSpace, inPaperSpace);
            if (entity.is<ViewportBody>())
                viewports.push_back(&entity);
            else if (auto* shape = entity.as<ShapeBody>())
                shapes.push_back(shape);
        }
        completeViewports(drawing, block, viewports);
        if (isSpace(drawing, block))
            block.entities.front().as<BlockBody>()->basePoint = {};
    }
    identifyShapes(drawing, shapes);
}

}  // namespace

Handle provisionalHandle(DrawingRecord& drawing) {
    drawing.provisionalHandles.emplace_back();
    return Handle(FIRST_PROVISIONAL + drawing.provisionalHandles.size() - 1);
}

void resolveProvisional(DrawingRecord& drawing, Handle provisional, Handle actual) {
    if (const auto slot = slotOf(drawing, provisional))
        drawing.provisionalHandles[*slot] = actual;
}

bool isProvisional(Handle handle) {
    return handle.value() >= FIRST_PROVISIONAL;
}

void finishDrawing(DrawingRecord& drawing) {
    supplyStandardRecords(drawing);
    for (BlockHeader& block : drawing.blocks)
        drawing.incomplete |= !repairEntityList(block);

    HandleAssigner(drawing).run();
    const ReferenceRepair repairReference(drawing);
    const auto repairNumber = [](double& number) { number = std::isfinite(number) ? number : 0; };
    ContentWalker(Overloaded{repairReference, repairNumber}).walkAllButEntities(drawing);

    completeRecords(drawing);
    completeObjects(drawing);
    supplyLayerPlotStyles(drawing);
    completeEntities(drawing, repairReference);
    drawing.provisionalHandles = {};
}

}  // namespace vexal
