/*
 * Parses the text of a plot-style table and answers lookups in the result. `parsePlotStyleTable`
 * gets the text from `readPlotStyleFile`, and `parseText` walks it once, front to back, so the
 * sections are recognised only in the order in which it asks for them. Colours refer to styles by
 * index, so the styles must not be reordered once they are linked.
 */
#include "engine/plotstyles/plot_style_table.h"

#include "filelayer/database/kit.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vexal {
namespace {

// The first match wins among duplicates. The result points into `table.styles` and is valid only
// until that vector changes or goes away.
template <typename Value, typename Member>
const PlotStyle* findStyle(const PlotStyleTable& table, const Value& value, Member member) {
    const auto style = std::ranges::find(table.styles, value, member);
    return style == table.styles.end() ? nullptr : &*style;
}

// One "key=value" line. Both parts are views into the table's text and must not outlive it.
struct Setting {
    std::string_view key, text;

    // Only the exact capitals count; any other text is false.
    bool flag() const { return text == "TRUE"; }
    double real() const { return stringToDouble(text); }
    std::int32_t integer() const { return saturate<std::int32_t>(real()); }

    /// The key as an index below `count`.
    std::optional<std::size_t> index(std::size_t count) const {
        const auto number = saturate<std::int32_t>(stringToDouble(key));
        return number >= 0 && std::cmp_less(number, count) ? std::optional<std::size_t>(number)
                                                           : std::nullopt;
    }
};

/// The text of a table: lines of "key=value", some of them gathered in braces.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    bool atEnd() const { return rest_.empty(); }
    // The extra 1 is for the line break. The last line may have none, hence the limit: with "ab"
    // left, 3 is cut to 2.
    void skip() { rest_.remove_prefix(std::min(line().size() + 1, rest_.size())); }

    /// Steps over the line if it starts with `opening`.
    bool enter(std::string_view opening) {
        const bool found = rest_.starts_with(opening);
        if (found)
            skip();
        return found;
    }

    /// Nothing, and no step, at a line that is not a setting.
    std::optional<Setting> nextSetting() {
        // At the end of the text this line is empty and has no equals sign, so loops over the
        // settings stop there too.
        const std::string_view current = line();
        const std::size_t equals = current.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        skip();
        const std::string_view value = current.substr(equals + 1);
        // Only an opening quote is dropped, and the key keeps its indent: `  name="Normal` gives
        // the key "  name" and the text "Normal".
        return Setting{current.substr(0, equals), value.substr(value.starts_with('"') ? 1 : 0)};
    }

private:
    std::string_view line() const { return rest_.substr(0, rest_.find('\n')); }

    std::string_view rest_;
};

// Ends at the first line without an equals sign, such as the opening of a section. Unknown keys
// are consumed and ignored, so they do not stop the parsing.
void parseHeader(Lines& lines, PlotStyleTable& table) {
    while (const auto setting = lines.nextSetting()) {
        if (setting->key == "description")
            table.description = setting->text;
        else if (setting->key == "aci_table_available")
            table.aciTableAvailable = setting->flag();
        else if (setting->key == "scale_factor")
            table.scaleFactor = setting->real();
        else if (setting->key == "apply_factor")
            table.applyFactor = setting->flag();
        else if (setting->key == "custom_lineweight_display_units")
            table.customLineweightDisplayUnits = setting->flag() ? 1 : setting->integer();
    }
}

using AciNames = std::map<std::size_t, std::string_view>;

// Only collects names, because the styles that they refer to come later in the text. Of two lines
// with the same index the later one counts.
AciNames parseAciTable(Lines& lines) {
    AciNames names;
    while (const auto setting = lines.nextSetting())
        if (const auto index = setting->index(PlotStyleTable::ACI_COUNT))
            names[*index] = setting->text;
    lines.enter("}");
    return names;
}

// The keys here include the two spaces of indent that `nextSetting` leaves on them. A key that
// matches nothing changes nothing.
void applySetting(PlotStyle& style, const Setting& setting) {
    static constexpr std::pair<std::string_view, std::string PlotStyle::*> texts[] = {
        {"  name", &PlotStyle::name},
        {"  localized_name", &PlotStyle::localizedName},
        {"  description", &PlotStyle::description}};
    static constexpr std::pair<std::string_view, std::int32_t PlotStyle::*> integers[] = {
        {"  color_policy", &PlotStyle::colorPolicy},
        {"  physical_pen_number", &PlotStyle::physicalPenNumber},
        {"  virtual_pen_number", &PlotStyle::virtualPenNumber},
        {"  screen", &PlotStyle::screen},
        {"  linetype", &PlotStyle::linetype},
        {"  lineweight", &PlotStyle::lineweight},
        {"  fill_style", &PlotStyle::fillStyle},
        {"  end_style", &PlotStyle::endStyle},
        {"  join_style", &PlotStyle::joinStyle}};
    constexpr std::int32_t entityColor = 0xFFFFFF;

    for (const auto& [key, field] : texts)
        if (setting.key == key)
            style.*field = setting.text;
    for (const auto& [key, field] : integers)
        if (setting.key == key)
            style.*field = setting.integer();
    // 0xFFFFFF, which is 16777215, is stored as -1; other numbers are kept as they are.
    if (setting.key == "  color")
        style.color = setting.integer() == entityColor ? -1 : setting.integer();
    else if (setting.key == "  linepattern_size")
        style.linepatternSize = setting.real();
    else if (setting.key == "  adaptive_linetype")
        style.adaptiveLinetype = setting.flag();
}

void parsePlotStyles(Lines& lines, PlotStyleTable& table) {
    // Each round skips at least one line while text remains, so even malformed text brings the
    // loop to an end.
    while (!lines.atEnd() && !lines.enter("}")) {
        lines.skip();  // the style's number and its opening brace
        PlotStyle style;
        while (const auto setting = lines.nextSetting())
            applySetting(style, *setting);
        // Steps over the line that ended the settings, normally the style's closing brace. Without
        // this the loop above would take that brace for the end of the section.
        lines.skip();
        // A style without a name is dropped, so a style's index can differ from its number in the
        // file.
        if (!style.name.empty())
            table.styles.push_back(std::move(style));
    }
}

void parseCustomLineweights(Lines& lines, PlotStyleTable& table) {
    while (const auto setting = lines.nextSetting())
        if (const auto index = setting->index(table.customLineweights.size()))
            table.customLineweights[*index] = setting->real();
}

void linkAciTableByName(PlotStyleTable& table, const AciNames& names) {
    for (const auto& [index, name] : names) {
        // A name without a style records an error but does not stop the rest; that colour's entry
        // is left untouched.
        if (const PlotStyle* style = findPlotStyleByName(name, table))
            table.aciTable[index] = static_cast<std::size_t>(style - table.styles.data());
        else
            setErrorNumber(Error::General);
    }
}

void linkAciTableInOrder(PlotStyleTable& table) {
    // The first style goes to colour 1, which is entry 0. Styles beyond the last colour get no
    // entry.
    for (std::size_t i = 0; i < std::min(table.styles.size(), table.aciTable.size()); ++i)
        table.aciTable[i] = i;
}

PlotStyleTable parseText(std::string_view text) {
    Lines lines(text);
    PlotStyleTable table;
    parseHeader(lines, table);
    // The optional tells a missing section from an empty one: an empty one links nothing, while a
    // missing one lets the styles be linked in order if the header announces a colour table.
    const auto aciNames =
        lines.enter("aci_table{") ? std::optional(parseAciTable(lines)) : std::nullopt;
    if (lines.enter("plot_style{"))
        parsePlotStyles(lines, table);
    // Linking waits until all styles are in, since it looks them up and stores their indexes.
    if (aciNames)
        linkAciTableByName(table, *aciNames);
    else if (table.aciTableAvailable)
        linkAciTableInOrder(table);
    if (lines.enter("custom_lineweight_table{"))
        parseCustomLineweights(lines, table);
    return table;
}

}  // namespace

// The style's number is counted from 1, and 0 keeps the entity's own lineweight: 1 gives the first
// standard lineweight. Negative numbers and those past the list give 0.
Lineweight PlotStyle::applyTo(Lineweight own) const {
    if (lineweight == 0)
        return own;
    const bool isStandard =
        lineweight > 0 && std::cmp_less_equal(lineweight, STANDARD_LINEWEIGHTS.size());
    return isStandard ? STANDARD_LINEWEIGHTS[static_cast<std::size_t>(lineweight - 1)]
                      : Lineweight{0};
}

// Colours count from 1 and entries from 0, so colour 7 reads entry 6. Null means that the colour
// is out of range or has no style.
const PlotStyle* PlotStyleTable::styleOfColor(Color color) const {
    if (color < 1 || std::cmp_greater(color, aciTable.size()))
        return nullptr;
    const auto& index = aciTable[static_cast<std::size_t>(color - 1)];
    return index ? &styles[*index] : nullptr;
}

// A null handle is an ordinary case and gives null quietly; only a handle that no style has
// records an error.
const PlotStyle* lookupPlotStyle(Handle handle, const PlotStyleTable& table) {
    if (!handle)
        return nullptr;
    const PlotStyle* style = findStyle(table, handle, &PlotStyle::handle);
    if (!style)
        setErrorNumber(Error::General);
    return style;
}

const PlotStyle* findPlotStyleByName(std::string_view name, const PlotStyleTable& table) {
    return findStyle(table, name, &PlotStyle::name);
}

const PlotStyle* findPlotStyleByLocalizedName(std::string_view name, const PlotStyleTable& table) {
    return findStyle(table, name, &PlotStyle::localizedName);
}

std::optional<PlotStyleTable> parsePlotStyleTable(std::string_view path) {
    return catchAllocationFailure(Error::OutOfMemory, [&] {
        // The text has to stay alive throughout `parseText`, whose lines, settings and colour
        // names are all views into it.
        const auto text = readPlotStyleFile(path);
        return text ? std::optional(parseText(*text)) : std::nullopt;
    });
}

}  // namespace vexal
