/*
 * Draws text records as filled glyph outlines, and reads the font objects that they use. play()
 * first turns a record into a Run, which holds start, characters, advances and background, and
 * then paints the background and writes the glyphs. Glyphs come from a font of one fixed size,
 * kept between records and scaled while drawing. Font, colours, alignment and current position
 * come from the shared State, and text that follows the position also moves it.
 */
#include "platform/portable/metafiles/emf_text.h"

#include "platform/code_pages.h"

#include <numbers>
#include <numeric>

namespace vexal::platform::emf {

namespace {

// Fonts are made at this height whatever size is wanted, so one font serves all sizes of a face.
constexpr std::int32_t EM_SIZE = 2048;
constexpr double DEFAULT_CELL_HEIGHT = 16;

// The options of a text record.
constexpr std::uint32_t FILL_RECTANGLE = 0x0002, GLYPH_INDICES = 0x0010, NO_RECTANGLE = 0x0100,
                        STEPS_HAVE_Y = 0x2000;

// The text alignment.
constexpr std::uint32_t FOLLOW_POSITION = 1, RIGHT = 2, CENTRE = 6, BOTTOM = 8, BASELINE = 24;

int codePageOf(std::uint8_t charset) {
    constexpr std::pair<int, int> PAGES[] = {{128, 932},  {129, 949},  {134, 936},  {136, 950},
                                             {161, 1253}, {162, 1254}, {177, 1255}, {178, 1256},
                                             {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};
    for (const auto& [known, page] : PAGES) {
        if (known == charset)
            return page;
    }
    // Any charset not in the table is read as Western European.
    return 1252;
}

/// One character for each byte, so that they stay in step with their advances: 0 for a second byte.
std::u16string decode(std::span<const std::uint8_t> bytes, std::uint8_t charset) {
    const CodePage& page = CodePage::get(codePageOf(charset));
    // Filled with zeros, so the place of a second byte needs no writing. A pair at 0 and 1 puts
    // its character at 0 and leaves 1 empty.
    std::u16string text(bytes.size(), 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A lead byte at the very end has no partner and is looked up alone, which keeps the read
        // inside the bytes.
        const bool isPair = page.isLeadByte(bytes[i]) && i + 1 < bytes.size();
        const int character = isPair ? bytes[i] << 8 | bytes[i + 1] : bytes[i];
        text[i] = page.toUnicode(static_cast<std::uint16_t>(character)).value_or(0);
        i += isPair ? 1 : 0;
    }
    return text;
}

/// From the pen to the start of the baseline, along it and upwards.
PointF alignmentShift(std::uint32_t alignment, double width, double ascent, double descent) {
    // The values share bits: 6 contains 2, and 24 contains 8. Each group is therefore masked whole
    // and compared, as testing single bits would take centred text for right-aligned.
    const std::uint32_t along = alignment & CENTRE, across = alignment & BASELINE;
    const double share = along == CENTRE ? 0.5 : along == RIGHT ? 1 : 0;
    // For a width of 100 the text starts at 0, -50 or -100. With y upwards, text hanging from its
    // top has its baseline one ascent below the point, and text standing on its bottom one descent
    // above it.
    return {-width * share, across == BASELINE ? 0 : across == BOTTOM ? descent : -ascent};
}

}  // namespace

LogicalFont readFont(Record& record) {
    constexpr int NAME_LENGTH = 32;
    LogicalFont font;
    font.description.height = record.integer();
    record.skip(4);  // the width
    // Stored in tenths of a degree: 900 becomes a quarter turn.
    font.escapement = record.integer() * std::numbers::pi / 1800;
    record.skip(4);  // the orientation of single characters
    // Zero leaves the weight to the default of the description.
    if (const std::int32_t weight = record.integer(); weight != 0)
        font.description.weight = weight;
    font.description.italic = record.byte() != 0;
    record.skip(2);  // underlining and striking out
    font.description.charset = record.byte();
    record.skip(4);  // precisions, quality and pitch
    // A name that fills all its places has no closing zero, so the length ends the loop as well.
    for (int i = 0; i < NAME_LENGTH; ++i) {
        const std::uint16_t character = record.word();
        if (character == 0)
            break;
        font.description.faceName += character < 0x80 ? static_cast<char>(character) : '?';
    }
    return font;
}

struct TextPlayer::Run {
    PointF start;
    std::u16string text;
    /// In logical units; empty when the font's own are meant.
    std::vector<double> advances;
    std::optional<Box> background;
    /// Whether the text stays readable under a mapping that mirrors.
    bool upright = true;
};

bool TextPlayer::play(RecordType type, Record& record) {
    if (type != RecordType::TextOutAnsi && type != RecordType::TextOutUnicode)
        return false;
    Run run = readRun(record, type == RecordType::TextOutUnicode);
    if (run.background)
        fillBox(*run.background, state_.mapping.toPicture());
    // Without a font nothing is written and the position stays, but the background above has been
    // painted.
    if (const Font* font = run.text.empty() ? nullptr : selectedFont())
        write(std::move(run), *font);
    return true;
}

// Fields are read in order, while characters and steps are found by offsets from the start of the
// record. Fetching those does not disturb the reading of the fields.
TextPlayer::Run TextPlayer::readRun(Record& record, bool isUnicode) const {
    constexpr std::uint32_t ADVANCED_GRAPHICS = 2;
    record.skip(Record::BOUNDS_SIZE);
    Run run{.upright = record.dword() != ADVANCED_GRAPHICS};
    record.skip(8);  // the scales of the page
    run.start = record.point();
    // Held in 64 bits, so that the byte counts below cannot wrap around and slip past the range
    // check.
    const std::uint64_t count = record.dword();
    const std::uint32_t textOffset = record.dword(), options = record.dword();
    // When the flag says there is no rectangle, the record has no room for it either. Reading one
    // would take the offset of the steps for a coordinate.
    const Box box = options & NO_RECTANGLE ? Box() : record.box();
    if (options & FILL_RECTANGLE)
        run.background = box;
    // Indices mean something only in the very font file that they were recorded with.
    if (count == 0 || options & GLYPH_INDICES)
        return run;

    if (isUnicode) {
        Record characters(record.bytesAt(textOffset, 2 * count));
        while (run.text.size() < count)
            run.text += characters.word();
    } else {
        run.text = decode(record.bytesAt(textOffset, count), state_.font.description.charset);
    }
    // Zero means that no steps were recorded; write() then takes the font's own advances.
    if (const std::uint32_t stepsOffset = record.dword(); stepsOffset != 0) {
        const bool hasY = options & STEPS_HAVE_Y;
        Record steps(record.bytesAt(stepsOffset, (hasY ? 8 : 4) * count));
        // Where steps come in pairs just x is kept, but y has to be read to reach the next one.
        while (run.advances.size() < count)
            run.advances.push_back(hasY ? steps.point().x : steps.integer());
    }
    return run;
}

const Font* TextPlayer::selectedFont() {
    FontDescription wanted = state_.font.description;
    wanted.height = -EM_SIZE;
    // The wanted description is remembered even if no font came of it, so a missing font is not
    // sought again for each record.
    if (wanted != description_) {
        font_ = Font::create(wanted);
        description_ = std::move(wanted);
    }
    return font_.get();
}

void TextPlayer::write(Run run, const Font& font) {
    const FontMetrics metrics = font.metrics();
    const double height = state_.font.description.height;
    const double cellHeight = height > 0 ? height : DEFAULT_CELL_HEIGHT;
    // A negative height measures the em: -1024 gives 0.5. A positive one measures the cell: 24
    // with ascent and descent of 2400 together gives 0.01. Zero falls back to the default cell
    // height.
    const double scale =
        height < 0 ? -height / EM_SIZE : cellHeight / (metrics.ascent + metrics.descent);
    const auto glyphOf = [&font](char16_t character) {
        // Control characters, among them the zeros that decode() leaves for second bytes, and
        // characters missing from the font get an empty glyph.
        return character < u' ' ? Glyph() : font.glyph(character).value_or(Glyph());
    };
    // Starts behind the recorded advances, so those are kept as they are.
    for (std::size_t i = run.advances.size(); i < run.text.size(); ++i)
        run.advances.push_back(glyphOf(run.text[i]).advance * scale);
    const double width = std::accumulate(run.advances.begin(), run.advances.end(), 0.0);
    const double ascent = metrics.ascent * scale, descent = metrics.descent * scale;

    // The text's own space has x along the baseline and y upwards.
    const Affine logical = state_.mapping.toPicture();
    // A negative determinant means that the mapping mirrors. Turning the text's upward axis round
    // mirrors it once more, which leaves the glyphs readable.
    const double flip = run.upright && logical.determinant() < 0 ? -1 : 1;
    const double cos = std::cos(state_.font.escapement), sin = std::sin(state_.font.escapement);
    const bool follows = state_.textAlignment & FOLLOW_POSITION;
    const Affine baseline{
        {cos, -sin}, PointF{-sin, -cos} * flip, follows ? state_.position : run.start};
    PointF pen = alignmentShift(state_.textAlignment, width, ascent, descent);
    // For a width of 100 the position moves by 100 with left alignment, by -100 with right, and
    // not at all when centred, where pen.x is -50. The baseline was made before this, from the old
    // position.
    if (follows)
        state_.position = baseline(PointF{width + 2 * pen.x, 0});

    const Affine toPicture = baseline.then(logical);
    // Has to come before the glyphs, which it would otherwise cover.
    if (state_.opaqueBackground)
        fillBox({pen + PointF{0, ascent}, pen + PointF{width, -descent}}, toPicture);
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        fillGlyph(glyphOf(run.text[i]), Affine{{scale, 0}, {0, scale}, pen}.then(toPicture));
        // A second byte draws nothing, yet its advance still counts, as the recorded steps go by
        // bytes.
        pen.x += run.advances[i];
    }
}

void TextPlayer::fillBox(const Box& box, const Affine& toPicture) {
    // The corners are mapped one by one, so the box turns with slanted text.
    std::vector<Point> corners;
    for (const PointF corner : box.corners())
        corners.push_back(roundToPixel(toPicture(corner)));
    canvas_.addContour(corners);
    canvas_.fillShape(FillMode::Winding, state_.backgroundColor);
}

void TextPlayer::fillGlyph(const Glyph& glyph, const Affine& toPicture) {
    // A glyph stands on the corner of a pixel, not on its centre.
    const Affine place = toPicture.then(Affine::translation({-0.5, -0.5}));
    for (const GlyphContour& contour : glyph.contours) {
        // Points are mapped before curves are flattened, so the flattening works at the size of
        // the picture.
        Polyline outline{place(contour.start)};
        for (const GlyphSegment& segment : contour.segments) {
            if (segment.control)
                appendQuadratic(outline, place(*segment.control), place(segment.end));
            else
                outline.push_back(place(segment.end));
        }
        canvas_.addContour(outline);
    }
    // All contours are filled together, so that inner ones running the other way leave their holes
    // open.
    canvas_.fillShape(FillMode::Winding, state_.textColor);
}

}  // namespace vexal::platform::emf
