/*
 * Takes an input to one part of the library, by way of a file in the scratch folder, a small
 * drawing built round it, or a direct call. Then it renders, and in some targets also saves the
 * drawing and opens the result. startTarget must run first: it finds the row in TARGETS, moves to
 * the scratch folder and starts the library, and the run functions rely on that when they use bare
 * file names. Where there are several ways to go, the sum of the input's bytes decides, so a
 * replay takes the same way as the fuzzer did.
 */
#include "targets.h"

#include "engine/draw_context.h"
#include "engine/plotstyles/plot_style_table.h"
#include "filelayer/database/drawing_files.h"
#include "filelayer/database/finish.h"
#include "interface/callbacks.h"
#include "interface/drawing_view.h"
#include "interface/saving/older_kinds.h"
#include "platform/files.h"
#include "platform/metafiles.h"
#include "solids/bridge.h"
#include "vexal/vexal.h"

#include <filesystem>
#include <iostream>
#include <numeric>
#include <random>
#include <zlib.h>

namespace vexal::fuzz {
namespace {

constexpr platform::Size PICTURE{96, 64};

/// Sanitizers and coverage counters make each step dozens of times as slow. With the budgets cut,
/// what still takes long is work that no budget counts.
constexpr std::uint64_t SLOWDOWN = 100;

class ScratchFolder {
public:
    // path_ is set before this body runs. Its random number keeps processes that run side by side
    // out of each other's files.
    ScratchFolder() {
        std::filesystem::create_directory(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }

private:
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("vexal-fuzz-" + std::to_string(std::random_device()()));
};

// Returns the name, so that a call can stand where a path is wanted. A failed write ends the
// process, since the target would otherwise run on a file that is missing or left from an earlier
// input.
const char* store(const char* name, ByteSpan bytes) {
    if (!platform::writeFile(name, bytes))
        std::abort();
    return name;
}

/// Trying every output with every input would be slow, so the input chooses.
unsigned choiceOf(ByteSpan input) {
    // The sum starts as unsigned, so a long input wraps round instead of overflowing. The bytes 1,
    // 2 and 3 give 6.
    return std::accumulate(input.begin(), input.end(), 0U);
}

/// Both passes, as a render call makes them.
void render(DrawingRecord& drawing) {
    auto picture = platform::Bitmap::create(PICTURE);
    const auto context = platform::createMemoryContext(*picture);
    CDrawingView view;
    if (!view.Load(drawing))
        return;
    view.FitToRect({0, 0, PICTURE.width, PICTURE.height});
    view.Draw(*context);
}

void saveAndReopen(DrawingRecord& drawing, unsigned choice) {
    // The remainder picks the version and the quotient the format. With n versions, a choice of n
    // + 2 is version 2 in format 1, and the pairs repeat after 3n.
    const auto version = static_cast<FileVersion>(choice % VERSION_NAMES.size());
    const auto format = static_cast<FileFormat>(choice / VERSION_NAMES.size() % 3);
    // What openDrawing returns is dropped: reading back what was just written is itself the test.
    if (rewriteForVersion(drawing, version) && saveDrawingAs(drawing, "saved", {format, version}))
        openDrawing("saved");
}

// Whole drawings.

void renderFile(const char* path, unsigned choice) {
    // The three vector outputs get one choice each and the bitmap all the others, which is four of
    // the seven that runDrawing offers.
    const auto [width, height] = PICTURE;
    if (choice == 0)
        renderemf(path, "picture.emf", width, height);
    else if (choice == 1)
        renderwmf(path, "picture.wmf", width, height, 1000);
    else if (choice == 2)
        renderkvt(path, "picture.kvt", width, height);
    else
        renderbmp(path, "picture.bmp", width, height);
}

void runDrawing(const char* name, ByteSpan input) {
    // One sum makes both choices. Since 7 shares no factor with the ways to save, each way to
    // render can meet each way to save.
    constexpr unsigned RENDER_CHOICES = 7;  // no factor of the number of ways to save
    const auto drawing = openDrawing(store(name, input));
    if (!drawing)
        return;
    // This reads the file again by its name, while the save below works on the drawing already
    // opened.
    renderFile(name, choiceOf(input) % RENDER_CHOICES);
    saveAndReopen(*drawing, choiceOf(input));
}

void runDxf(ByteSpan input) {
    // The same bytes under a second name, so that an input which names this file finds a drawing
    // there.
    store("other.dxf", input);  // to refer to
    runDrawing("input.dxf", input);
}

void runByteCodedDwg(ByteSpan input) {
    // Anything else is dropped at once. This target's mutations write at whole bytes, and those of
    // its twin below at any bit, so each keeps to the versions that suit it.
    if (asText(input).starts_with("AC100"))
        runDrawing("input.dwg", input);
}

void runBitCodedDwg(ByteSpan input) {
    if (asText(input).starts_with("AC101"))
        runDrawing("input.dwg", input);
}

// What drawings hold or refer to, each in a drawing made for it.

class Frame {
public:
    /// The line gives it extents, whatever comes of the rest.
    Frame() { add(EntityKind::Line, LineBody{{0, 0, 0}, {40, 30, 0}}); }

    DrawingRecord& drawing() { return *drawing_; }

    void add(EntityKind kind, EntityBody body) {
        appendEntity(*drawing_, drawing_->modelSpaceBlock, makeEntity(kind, std::move(body)));
    }

    // The name comes from the number of styles so far, which grows with each call, so styles added
    // here differ in name. Entities need the handle, so a style is made before what uses it.
    Handle style(std::string font, std::string bigFont = {}, Flags<TextStyleFlag> flags = {}) {
        TextStyleRecord record;
        record.name = "S" + std::to_string(drawing_->textStyles.size());
        record.fontFile = std::move(font);
        record.bigFontFile = std::move(bigFont);
        record.flags = flags;
        return addRecord(*drawing_, drawing_->textStyles, std::move(record));
    }

    void renderAndSave(unsigned choice) {
        // Finished once, after the last entity is added. Saving comes last, because it first
        // rewrites the drawing for another version.
        finishDrawing(*drawing_);
        render(*drawing_);
        saveAndReopen(*drawing_, choice);
    }

private:
    std::unique_ptr<DrawingRecord> drawing_ = createDrawing();
};

void runSat(ByteSpan input) {
    Frame frame;
    frame.add(EntityKind::Body, AcisBody{createVmBlob(asText(input))});
    // One sum in eight takes the whole way through rendering. The others go straight to the
    // boundary code.
    if (choiceOf(input) % 8 == 0)
        render(frame.drawing());
    else
        solids::collectRegionBoundary(input, getCurveResolution());
}

void runShx(ByteSpan input) {
    const std::string font = store("input.shx", input);
    const std::string text = "AB %%uC%%d%%o\x81\x41\x82\x42\\U+00E9\\U+4E00\\M+18141\x01\x02";
    Frame frame;
    // The font is used as the main font, as a vertical one and as the big font beside "txt", each
    // in both kinds of text. Below it serves as a shape file, with a shape sought by number and by
    // name.
    for (const Handle style : {frame.style(font), frame.style(font, {}, TextStyleFlag::Vertical),
                               frame.style("txt", font)}) {
        frame.add(EntityKind::Text, TextBody{.style = style, .text = text});
        frame.add(EntityKind::Mtext, MtextBody{.referenceWidth = 4, .style = style, .text = text});
    }
    const Handle shapes = frame.style(font, {}, TextStyleFlag::ShapeFile);
    frame.add(EntityKind::Shape, ShapeBody{.number = 1, .style = shapes});
    frame.add(EntityKind::Shape, ShapeBody{.style = shapes, .name = "BOX"});
    render(frame.drawing());
}

void runMtext(ByteSpan input) {
    // Several remainders of one sum set independent properties. A sum of 35 gives code page 932, a
    // width of 20, attachment 3 (35 / 3 is 11, and 11 % 9 is 2), top to bottom, and a tolerance as
    // well, as 35 % 11 is 2.
    const unsigned choice = choiceOf(input);
    const std::string text(asText(input));
    Frame frame;
    frame.drawing().header.dwgcodepage = choice % 5 == 0 ? CodePage::Ansi932 : CodePage::Ansi1252;
    frame.add(EntityKind::Mtext,
              MtextBody{.referenceWidth = choice % 3 * 10.0,
                        .attachment = static_cast<MtextAttachment>(1 + choice / 3 % 9),
                        .drawingDirection = choice % 7 == 0 ? MtextDirection::TopToBottom
                                                            : MtextDirection::LeftToRight,
                        .text = text});
    // Two remainders of eleven add a plain text and two a tolerance. The other seven leave the
    // MTEXT alone.
    if (choice % 11 < 2)
        frame.add(EntityKind::Text, TextBody{.text = text});
    else if (choice % 11 < 4)
        frame.add(EntityKind::Tolerance, ToleranceBody{.textHeight = 1, .text = text});
    frame.renderAndSave(choice);
}

void runProxy(ByteSpan input) {
    Frame frame;
    frame.add(EntityKind::Proxy, ProxyBody{createVmBlob(asText(input))});
    frame.renderAndSave(choiceOf(input));
}

/// The input is the table's text, unless it starts as the file does.
void runPlotStyles(ByteSpan input) {
    constexpr std::size_t LENGTHS_OFFSET = 0x34;
    VmBlob packed(compressBound(input.size()));
    // Goes in as the room there is and comes back as the length used, so only that much of packed
    // is written to the file.
    uLongf packedSize = packed.size();
    compress2(packed.data(), &packedSize, input.data(), input.size(), Z_NO_COMPRESSION);
    // The lengths start at byte 52: first that of the text, then that of the packed stream which
    // follows them.
    VmBlob file(LENGTHS_OFFSET);
    writeBlobValue(file, static_cast<std::uint32_t>(input.size()));
    writeBlobValue(file, static_cast<std::uint32_t>(packedSize));
    writeBlobBytes(file, ByteSpan(packed).first(packedSize));

    // An input that brings its own header is passed on as it is, so that the header and the packed
    // stream are tried too, not just the text.
    const bool isFile = asText(input).starts_with("PIA");
    const auto table = parsePlotStyleTable(store("input.ctb", isFile ? input : file));
    // Without a table the loop ends before its first round. Otherwise it runs through both end
    // values, and a colour without a style is skipped.
    for (Color color = COLOR_BY_BLOCK; table && color <= COLOR_BY_LAYER; ++color)
        if (const PlotStyle* style = table->styleOfColor(color))
            style->applyTo(LINEWEIGHT_BY_LAYER);
}

/// For a host that hands over the pixels of images and takes them back in runs.
void runBmp(ByteSpan input) {
    // Both callbacks must be set before the render that uses them. The loader reads the file
    // stored below, and the runs are thrown away.
    setImagePixelsLoader([](std::string_view path, void*) { return platform::readFile(path); });
    setStreamRecordCallback([](ByteSpan, void*) {});
    Frame frame;
    const Handle definition =
        addObject(frame.drawing(), ImageDefBody{.fileName = store("input.bmp", input)});
    frame.add(EntityKind::None,
              ImageBody{.size = {24, 16}, .displayFlags = ImageFlag::Show, .imageDef = definition});
    render(frame.drawing());
}

void runEmf(ByteSpan input) {
    auto picture = platform::Bitmap::create(PICTURE);
    platform::playEnhMetafile(input, *picture);
}

// startTarget looks a row up by its name, and the encoding tells the mutations how to treat the
// inputs of that row's function.
constexpr Target TARGETS[]{
    {"dxf", Encoding::Groups, runDxf},
    {"dwg_bytecoded", Encoding::PlacedBytes, runByteCodedDwg},
    {"dwg_bitcoded", Encoding::PlacedBits, runBitCodedDwg},
    {"sat", Encoding::Text, runSat},
    {"shx", Encoding::Bytes, runShx},
    {"mtext", Encoding::Text, runMtext},
    {"proxy", Encoding::Bytes, runProxy},
    {"plot_styles", Encoding::Text, runPlotStyles},
    {"bmp", Encoding::Bytes, runBmp},
    {"emf", Encoding::Bytes, runEmf},
};

}  // namespace

const Target* startTarget(std::string_view name) {
    // Looked up first, so a wrong name starts nothing and leaves no folder behind.
    const Target* target = std::ranges::find(TARGETS, name, &Target::name);
    if (target == std::end(TARGETS)) {
        std::cerr << "There is no target \"" << name << "\".\n";
        return nullptr;
    }
    // Made at the first call that finds a target, and removed with its files at a normal exit.
    // Relative paths lead into it from here on, so a caller must read files of its own before
    // this.
    static const ScratchFolder scratch;
    // Never released: the library's own statics may be gone by the time that ours are.
    acquireKit();
    acquireDrawingModule();
    acquireDrawCallbacks();
    // One setting for the whole process, made before any target runs.
    WorkBudget::slowdown = SLOWDOWN;
    return target;
}

}  // namespace vexal::fuzz
