/*
 * Lays out a tolerance as rows of cells in a plane of its own and draws that plane through a
 * placement matrix. The style is resolved first, since its text height sets the size of the rows
 * and its scale goes into the matrix. The text is then cut into rows and each row into cells,
 * while a stacker adds edges and cells to the layout from the top down. Drawing sends the frame
 * first and then the texts, each in its own colour.
 */
#include "entities/leader/tolerance.h"

#include "engine/line_drawer.h"
#include "engine/pen.h"
#include "entities/leader/dim_overrides.h"
#include "entities/placement.h"
#include "entities/text/mtext.h"
#include "entities/text/mtext_layout.h"

namespace vexal {
namespace {

constexpr std::string_view CELL_SEPARATOR = "%%v";
constexpr std::string_view EMPTY_FRAME = "%%v%%v%%v%%v%%v";

struct ToleranceStyle {
    double scale = 1;
    double textHeight = 0;
    Color frameColor = COLOR_BY_BLOCK, textColor = COLOR_BY_BLOCK;
    Handle textStyle;

    // Zero, negative and NaN scales fail this test and leave the earlier value, so dividing by the
    // scale stays defined.
    void setScale(double given) {
        if (given > 1e-12)
            scale = given;
    }

    void apply(const DimOverride& change) {
        if (change.code == DimCode::Scale)
            setScale(change.value.real());
        else if (change.code == DimCode::TextHeight)
            change.assignTo(textHeight);
        else if (change.code == DimCode::LineColor)
            change.assignTo(frameColor);
        else if (change.code == DimCode::TextColor)
            change.assignTo(textColor);
        else if (change.code == DimCode::TextStyle)
            change.assignTo(textStyle);
    }
};

// Falls back from the style asked for to the last one in the table, and to the header's variables
// when the table is empty.
const DimVariables& dimVariablesOf(const DrawingRecord& drawing, Handle dimStyle) {
    if (const DimStyleRecord* style = getDimStyleByHandle(drawing, dimStyle))
        return *style;
    if (const std::size_t count = getDimStyleCount(drawing); count > 0)
        return drawing.dimStyles[count - 1];
    return drawing.header;
}

ToleranceStyle resolveToleranceStyle(const DrawingRecord& drawing, const EntityHeader& header,
                                     Handle dimStyle) {
    const DimVariables& variables = dimVariablesOf(drawing, dimStyle);
    ToleranceStyle style{.textHeight = variables.dimtxt,
                         .frameColor = variables.dimclrd,
                         .textColor = variables.dimclrt,
                         .textStyle = variables.dimtxsty};
    // Goes through the setter instead of the initialiser, so that a dimension style with a scale
    // of 0 keeps 1.
    style.setScale(variables.dimscale);
    for (const DimOverride& change : readDimOverrides(drawing, header))
        style.apply(change);
    return style;
}

/// Takes the text up to the first of the separators off `rest`, and that separator with it.
std::string_view takeUpTo(std::string_view& rest,
                          std::initializer_list<std::string_view> separators) {
    // Emptied at once, so that a text without a separator leaves nothing behind and the callers'
    // loops end.
    const std::string_view text = std::exchange(rest, {});
    for (std::size_t end = 0; end < text.size(); ++end)
        for (const std::string_view separator : separators)
            if (text.substr(end).starts_with(separator)) {
                // With "%%v" as the separator, "A%%vB" returns "A" and leaves "B".
                rest = text.substr(end + separator.size());
                return text.substr(0, end);
            }
    return text;
}

/// Stacks rows that are two text heights high, with half a height on each side of a cell's text.
class RowStacker {
public:
    // The height must stay declared ahead of the top and the cell, which are initialised from it.
    // The layout is held by reference and must outlive the stacker.
    RowStacker(DrawingRecord& drawing, const ToleranceStyle& style, ToleranceLayout& layout)
        : drawing_(drawing), layout_(layout), height_(style.textHeight),
          top_(height_), cell_{.style = style.textStyle,
                               .height = height_,
                               .toleranceTextMode = true} {
        const TextStyleRecord* textStyle = getTextStyleByHandle(drawing, style.textStyle);
        // The placement is given the style's scale, so a fixed height is divided by it first: 5 at
        // a scale of 2 becomes 2.5 in the plane.
        if (textStyle && textStyle->fixedHeight != 0)
            cell_.height = textStyle->fixedHeight / style.scale;
    }

    // Separators in a row leave empty texts between them, which take no width and no upright:
    // "A%%v%%vB" makes two cells.
    void addRow(std::string_view row) {
        double right = 0;
        addUpright(right);
        while (!row.empty())
            if (const std::string_view text = takeUpTo(row, {CELL_SEPARATOR}); !text.empty()) {
                right += addCell(text, right);
                addUpright(right);
            }
        // One edge serves as the bottom of the row above and the top of this one, so it spans the
        // wider of the two. Rows 4 and 6 wide get edges of 4, 6 and, from the final call, 6.
        addLevelEdge(std::max(right, previousRight_));
        previousRight_ = right;
        top_ -= 2 * height_;
    }

    // Call once after the last row; it closes the bottom, which no further row would draw.
    void finish() { addLevelEdge(previousRight_); }

private:
    /// Returns the width of the cell.
    double addCell(std::string_view text, double left) {
        cell_.text = text;
        // For a height of 2 the first row runs from y = 2 down to -2, and a cell of that height
        // goes in at x = left + 1, y = 1, which centres it on the row's middle.
        cell_.insertion = {left + height_ / 2, top_ - height_ + cell_.height / 2};
        layout_.cells.push_back(cell_);
        // The added height is the margin, half on the left and half on the right.
        return layoutMtext(drawing_, cell_).size.width + height_;
    }

    void addUpright(double x) { layout_.frame.push_back({{x, top_}, {x, top_ - 2 * height_}}); }
    void addLevelEdge(double right) { layout_.frame.push_back({{0, top_}, {right, top_}}); }

    DrawingRecord& drawing_;
    ToleranceLayout& layout_;
    double height_, top_, previousRight_ = 0;
    MtextParams cell_;
};

}  // namespace

ToleranceLayout layoutTolerance(DrawingRecord& drawing, const EntityHeader& header,
                                const ToleranceBody& tolerance) {
    if (tolerance.text == EMPTY_FRAME)
        return {};
    const ToleranceStyle style = resolveToleranceStyle(drawing, header, tolerance.dimStyle);
    ToleranceLayout layout{.placement = buildPlacementMatrix(header, tolerance.insertion,
                                                             tolerance.xDirection, style.scale),
                           .toleranceFrameColor = style.frameColor,
                           .toleranceTextColor = style.textColor};

    RowStacker rows(drawing, style, layout);
    std::string_view rest = tolerance.text;
    const bool fromDwg = getDrawingFileFormat(drawing) == FileFormat::Dwg;
    // The body runs once even for an empty text, and a break at the very end adds no row. Only
    // formats other than DWG also take "^J" for a line break.
    do
        rows.addRow(fromDwg ? takeUpTo(rest, {"\n"}) : takeUpTo(rest, {"\n", "^J"}));
    while (!rest.empty());
    rows.finish();
    return layout;
}

bool drawTolerance(const EntityContext& entity, const ToleranceBody& tolerance) {
    return catchAllocationFailure(Error::None, [&] {
        const ToleranceLayout layout = layoutTolerance(entity.drawing(), entity.header, tolerance);
        const LocalLineContext plane(entity.line, layout.placement);

        setMappedColor(entity.context(), resolveDimColor(entity, layout.toleranceFrameColor));
        for (const ToleranceLayout::Edge& edge : layout.frame)
            drawLine(plane, withZ(edge.from, 0), withZ(edge.to, 0));

        // Changed in a copy, so the entity keeps its own colour, which BYBLOCK inside the text
        // then refers to.
        EntityContext text = entity;
        text.color = resolveDimColor(entity, layout.toleranceTextColor);
        text.blockColor = entity.color;
        setMappedColor(entity.context(), text.color);
        // Stops at the first cell that fails to draw.
        return std::ranges::all_of(
            layout.cells, [&](const MtextParams& cell) { return drawMtext(text, plane, cell); });
    });
}

}  // namespace vexal
