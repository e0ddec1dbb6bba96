// Small drawings made in memory, and the fixture that draws them whole.
#pragma once

#include "filelayer/database/finish.h"
#include "filelayer/initdata/init_file.h"
#include "support/canvas.h"
#include "traversal/draw_drawing.h"
#include "traversal/drawing_module.h"

namespace vexal::test {

/// What an entity says about its looks; a handle of none stands for the default.
struct Look {
    Color color = COLOR_BY_LAYER;
    Handle layer, linetype;
    Lineweight lineweight = LINEWEIGHT_BY_LAYER;
    Point3d extrusion = Z_AXIS;
    double thickness = 0;
};

// Builds a drawing step by step. Each adding method returns the handle of what it made, which
// later calls take as block, layer or linetype. Everything has to be added before finish hands the
// drawing over.
class Draft {
public:
    // Goes through record_ and not owned_, so it still works after finish, as long as the new
    // owner lives.
    DrawingRecord& drawing() { return *record_; }
    DrawingHeader& header() { return record_->header; }

    /// The drawing stays within reach for as long as its new owner keeps it.
    std::unique_ptr<DrawingRecord> finish() {
        // Call once: the move leaves owned_ empty, so a second call would return null.
        finishDrawing(*record_);
        return std::move(owned_);
    }

    Handle add(Handle block, EntityKind kind, EntityBody body, const Look& look = {}) {
        Entity entity = makeEntity(kind, std::move(body));
        entity.header.color = look.color;
        entity.header.layer = look.layer;
        entity.header.linetype = look.linetype;
        entity.header.lineweight = look.lineweight;
        entity.header.extrusion = look.extrusion;
        entity.header.thickness = look.thickness;
        return appendEntity(drawing(), block, std::move(entity));
    }

    Handle line(Handle block, Point2d start, Point2d end, const Look& look = {}) {
        return add(block, EntityKind::Line, LineBody{withZ(start, 0), withZ(end, 0)}, look);
    }

    Handle insert(Handle block, Handle inner, Point2d at = {}, const Look& look = {}) {
        const InsertBody body{.insertion = withZ(at, 0), .block = inner};
        return add(block, EntityKind::Insert, body, look);
    }

    Handle block(Point2d basePoint = {}) {
        // Named after the number of blocks so far: with two present, the new one is "2". The names
        // stay distinct as long as no xref block takes such a number.
        const Handle handle = addBlock(drawing(), std::to_string(drawing().blocks.size()));
        definition(handle).basePoint = withZ(basePoint, 0);
        return handle;
    }

    Handle xrefBlock(std::string name, std::string path, Flags<BlockFlag> flags = {}) {
        const Handle handle = addBlock(drawing(), std::move(name), flags | BlockFlag::Xref);
        definition(handle).xrefPath = std::move(path);
        return handle;
    }

    Handle layer(std::string name, Color color, Flags<LayerFlag> flags = {}, Handle linetype = {}) {
        LayerRecord layer{.color = color, .flags = flags, .linetype = linetype};
        layer.name = std::move(name);
        return addRecord(drawing(), drawing().layers, std::move(layer));
    }

    /// Draws half of a line.
    Handle dashed(std::string name = "DASHED", double dash = 1) {
        // A dash followed by a gap of equal length, given as a negative number. With a dash of 1
        // the pattern is 1, -1 and repeats every 2 units.
        LinetypeRecord linetype{.patternLength = 2 * dash, .dashes = {{dash}, {-dash}}};
        linetype.name = std::move(name);
        return addRecord(drawing(), drawing().linetypes, std::move(linetype));
    }

    // A dictionary with a single entry. The entry is added first because the dictionary needs its
    // handle.
    Handle dictionary(std::string name, ObjectBody body) {
        const Handle entry = addObject(drawing(), std::move(body));
        return addObject(drawing(), DictionaryBody{{{std::move(name), entry}}});
    }

    // Builds the chain from the inside out: the filter under "SPATIAL", that dictionary under
    // "ACAD_FILTER" in an extension dictionary, and this one on the insert. An extension
    // dictionary already there is replaced.
    void clip(Handle insert, SpatialFilterBody filter) {
        const Handle filters = dictionary("SPATIAL", std::move(filter));
        const Handle extension = addObject(drawing(), DictionaryBody{{{"ACAD_FILTER", filters}}});
        edit(insert, [&](Entity& entity) { entity.header.extensionDictionary = extension; });
    }

    // Changes a copy and hands it to replaceEntity instead of writing to the stored entity. The
    // handle must lead to an entity, since the lookup is dereferenced unchecked.
    template <typename Change>
    void edit(Handle handle, Change change) {
        Entity entity = *lookupHandle(drawing(), handle);
        change(entity);
        replaceEntity(drawing(), std::move(entity));
    }

private:
    BlockBody& definition(Handle block) {
        // Relies on the block being found and on its first entity being the one with the
        // BlockBody.
        return *drawing().blocks.find(block)->entities.front().as<BlockBody>();
    }

    std::unique_ptr<DrawingRecord> owned_ = createDrawing();
    // Declared after owned_ and before the handles below, because members are initialised in this
    // order and each reads the one before.
    DrawingRecord* record_ = owned_.get();

public:
    const Handle model = record_->modelSpaceBlock, paper = record_->paperSpaceBlock;
};

// Starts the kit and the drawing module for each test and ends them in reverse order. A test adds
// to the draft first, then calls draw, which makes the canvas on first use.
class TraversalTest : public testing::Test, protected Draft {
protected:
    void SetUp() override {
        setInitFileOpenCallback(openInitFile);
        setInitFileReadCharCallback(readInitFileChar);
        setInitFileReadCharsCallback(readInitFileChars);
        setInitFileSeekCallback(seekInitFile);
        setInitFileCloseCallback(closeInitFile);
        ASSERT_TRUE(initKit());
        ASSERT_TRUE(initDrawingModule());
    }

    void TearDown() override {
        // The canvas owns the finished drawing, so it goes while the module and the kit still run.
        canvas_.reset();
        termDrawingModule();
        termKit();
    }

    /// The options count at the first call, after which the drawing is no longer added to.
    Canvas& canvas(const CanvasOptions& options = {}) {
        // finish runs only here, once. Options passed to a later call have no effect.
        if (!canvas_)
            canvas_.emplace(finish(), options);
        return *canvas_;
    }

    Canvas& draw() {
        // Makes the canvas, and so finishes the drawing, before it is drawn. Clearing leaves only
        // the strokes of this call.
        canvas().clear();
        EXPECT_TRUE(drawDrawing(drawing()));
        return canvas();
    }

    /// Of each stroke, in order.
    std::vector<int> colorsDrawn() {
        std::vector<int> colors;
        for (const Stroke& stroke : draw().strokes)
            colors.push_back(stroke.color);
        return colors;
    }

private:
    std::optional<Canvas> canvas_;
};

MATCHER_P4(Spans, left, bottom, right, top, "") {
    *result_listener << "from " << arg.min << " to " << arg.max;
    // The factor 1.0 lets a test pass whole numbers, which the braces would otherwise reject as
    // narrowing. Each corner may be off by less than 0.02.
    return pointDistance(arg.min, Point2d{1.0 * left, 1.0 * bottom}) < 0.02 &&
           pointDistance(arg.max, Point2d{1.0 * right, 1.0 * top}) < 0.02;
}

MATCHER_P4(RunsFromTo, x0, y0, x1, y1, "") {
    *result_listener << "from " << arg.start << " to " << arg.end;
    // Direction counts: the same stroke drawn from its other end does not match.
    return pointDistance(arg.start, Point2d{1.0 * x0, 1.0 * y0}) < 0.002 &&
           pointDistance(arg.end, Point2d{1.0 * x1, 1.0 * y1}) < 0.002;
}

}  // namespace vexal::test
