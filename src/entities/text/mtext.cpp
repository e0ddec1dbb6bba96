/*
 * Draws multiline text and remote text, whose file contents are passed on as ordinary multiline
 * parameters. Both build a plane from the insertion point and direction, lay the text out in it,
 * and then draw the runs in order. A run goes to the tracer as one line of text if there is a
 * tracer, and is stroked glyph by glyph if not. Colours are sent only on a change, and the
 * entity's own is put back after the last run, before any frame is drawn.
 */
#include "entities/text/mtext.h"

#include "engine/line_drawer.h"
#include "engine/pen.h"
#include "engine/tracer.h"
#include "entities/placement.h"
#include "entities/text/mtext_layout.h"
#include "entities/text/text_chars.h"
#include "math/angles.h"
#include "platform/files.h"

namespace vexal {
namespace {

/// Sends a colour only where the text changes it.
class RunColors {
public:
    explicit RunColors(const EntityContext& entity) : entity_(entity) {}

    void use(std::optional<Color> color) {
        // Stores the new colour before comparing, so repeats send nothing. Runs with no colour, 1,
        // 1 and no colour send 1 once and then the entity's colour; text that never sets a colour
        // sends none.
        const Color wanted = color.value_or(UNCHANGED);
        if (std::exchange(current_, wanted) != wanted)
            setMappedColor(entity_.context(), color ? entity_.resolveColor(*color) : entity_.color);
    }

private:
    static constexpr Color UNCHANGED = -1;

    const EntityContext& entity_;
    Color current_ = UNCHANGED;
};

/// As the one line of text that would look the same.
void traceRun(Tracer& tracer, const LineContext& plane, const MtextLayout& layout,
              const MtextRun& run) {
    const MtextFormat& format = run.format;
    TextStyleRecord style = *layout.style;
    // A style that has to differ from the layout's record in font or direction gives up that
    // record's Identity; an unaltered copy keeps it.
    if (!format.fontName.empty() || layout.vertical != style.flags.has(TextStyleFlag::Vertical)) {
        static_cast<Identity&>(style) = {};
        style.flags.set(TextStyleFlag::Vertical, layout.vertical);
        if (!format.fontName.empty())
            style.fontFile = format.fontName;
    }
    // The tracer's text is given no tracking of its own, so tracking is folded into the width
    // factor: 0.8 with a tracking of 1.5 becomes 1.2. Blank runs are not traced.
    if (const std::string text = layout.textOf(run); !isBlankText(text))
        tracer.text(plane, withZ(run.origin, 0), text, style,
                    {.height = format.height,
                     .widthFactor = format.widthFactor * format.tracking,
                     .oblique = format.oblique});
}

void drawRun(const LineContext& plane, const MtextLayout& layout, const MtextRun& run) {
    // Comes before the choice between tracing and stroking, so a stack's bar is a drawn line in
    // both cases.
    if (run.bar)
        drawLine(plane.continuous(), withZ(run.bar->from, 0), withZ(run.bar->to, 0));
    if (Tracer* tracer = plane.context->tracer)
        return traceRun(*tracer, plane, layout, run);
    const GlyphLineContext line(plane, run.format.placementAt(run.origin));
    strokeGlyphs(line, run.format.fonts, layout.vertical, [&](TextStrokeState& state) {
        for (const MtextChar& shown : layout.charactersOf(run))
            strokeMtextChar(state, shown.character, run.format);
    });
}

/// The margin of the frame that a leader has asked for round this entity, which ends that request.
std::optional<double> takeFrameRequest(const EntityContext& entity) {
    FrameRequest& request = entity.context().frameRequest;
    // A null handle means that no frame is asked for. A request for another entity is left
    // standing for that one to take.
    if (!request.frameAnnotationHandle || request.frameAnnotationHandle != entity.header.handle)
        return std::nullopt;
    // Resets the whole request while reading its margin, so drawing this entity again does not
    // repeat the frame.
    return std::exchange(request, {}).frameMargin;
}

void drawFrame(const LineContext& line, const TextBox& box, double margin) {
    const double left = box.min.x - margin, right = box.max.x + margin;
    const double bottom = box.min.y - margin, top = box.max.y + margin;
    drawQuadOutline(line, {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}});
}

void drawLayout(const EntityContext& entity, const LineContext& plane, const MtextLayout& layout,
                bool mayBeFramed) {
    RunColors colors(entity);
    for (const MtextRun& run : layout.runs) {
        colors.use(run.format.color);
        drawRun(plane, layout, run);
    }
    // Has an effect only if the last run had a colour of its own; the frame below then gets the
    // entity's colour.
    colors.use(std::nullopt);
    // Text that laid out no runs leaves the request untouched, as does text in tolerance mode, for
    // which `mayBeFramed` is false.
    if (mayBeFramed && !layout.runs.empty())
        if (const auto margin = takeFrameRequest(entity))
            drawFrame(plane.continuous(), layout.frame, *margin);
}

bool drawPlacedMtext(const EntityContext& entity, const Point3d& insertion,
                     const Point3d& xDirection, const MtextParams& params) {
    return catchAllocationFailure(Error::AllocMtextMatrices, [&] {
        const LocalLineContext plane(entity.line,
                                     buildPlacementMatrix(entity.header, insertion, xDirection));
        return drawMtext(entity, plane, params);
    });
}

}  // namespace

bool drawMtext(const EntityContext& entity, const MtextBody& body) {
    return drawPlacedMtext(entity, body.insertion, body.xDirection, MtextParams::of(body));
}

bool drawMtext(const EntityContext& entity, const LineContext& plane, const MtextParams& params) {
    return catchAllocationFailure(Error::AllocMtextStorage, [&] {
        drawLayout(entity, plane, layoutMtext(entity.drawing(), params), !params.toleranceTextMode);
    });
}

bool drawRtext(const EntityContext& entity, const RtextBody& body) {
    if (!body.hasSource())
        return true;
    return catchAllocationFailure(Error::AllocMtextStorage, [&] {
        // The search for the file is charged before it starts, and the contents by their size once
        // read, so unreadable files cost work too.
        spendWork(STEPS_TO_FIND_FILE);
        const FindFileCallback resolve = drawingState().resolveTextFile;
        const auto contents =
            readTextFile(resolve ? resolve(body.path, entity.context().userData()) : body.path);
        // A file that cannot be read draws nothing but counts as success, like a body with no
        // source.
        if (!contents)
            return true;
        spendWork(contents->size());
        return drawPlacedMtext(entity, body.insertion, withZ(polar(body.rotation), 0),
                               {.text = asText(*contents),
                                .style = body.style,
                                .height = body.height,
                                .interpretFormatCodes = body.flags.has(RtextFlag::FormatCodes)});
    });
}

std::optional<VmBlob> readTextFile(std::string_view path) {
    // This is 16,777,216 bytes, or 16 MiB.
    constexpr std::size_t MAX_SIZE = 16 << 20;  // a drawing may name any file on the machine
    return platform::readFile(path, MAX_SIZE);
}

}  // namespace vexal
