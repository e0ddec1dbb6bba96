// Plot-style tables: one style for each colour (CTB files) or styles by name (STB files). The
// engine takes lineweights from them; the rest is kept for the host's `beforeDraw` hook.
#pragma once

#include "filelayer/database/blob.h"
#include "filelayer/database/properties.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vexal {

/// In hundredths of a millimetre.
inline constexpr std::array<Lineweight, 27> STANDARD_LINEWEIGHTS{
    0,  5,  9,  10, 13, 15, 18,  20,  25,  30,  35,  40,  45, 50,
    53, 60, 65, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

struct PlotStyle {
    std::string name, localizedName, description;
    std::int32_t color = 0;  ///< -1 for the entity's own.
    std::int32_t colorPolicy = 0, physicalPenNumber = 0, virtualPenNumber = 0, screen = 0;
    double linepatternSize = 0;
    std::int32_t linetype = 0;
    bool adaptiveLinetype = false;
    std::int32_t lineweight = 0;  ///< Counts the standard ones from 1; 0 for the entity's own.
    std::int32_t fillStyle = 0, endStyle = 0, joinStyle = 0;
    Handle handle;  ///< By which the drawing's entities and layers name it.

    /// The lineweight of an entity in this style.
    Lineweight applyTo(Lineweight own) const;
};

struct PlotStyleTable {
    static constexpr std::size_t ACI_COUNT = 255;

    std::string description;
    bool aciTableAvailable = false;
    bool applyFactor = false;
    double scaleFactor = 0;
    std::int32_t customLineweightDisplayUnits = 0;
    std::vector<PlotStyle> styles;
    std::array<std::optional<std::size_t>, ACI_COUNT> aciTable;  ///< Styles of colours 1 to 255.
    std::array<double, STANDARD_LINEWEIGHTS.size()> customLineweights{};  ///< In millimetres.

    const PlotStyle* styleOfColor(Color color) const;
};

// Null when there is no such style.
const PlotStyle* lookupPlotStyle(Handle handle, const PlotStyleTable& table);
const PlotStyle* findPlotStyleByName(std::string_view name, const PlotStyleTable& table);
const PlotStyle* findPlotStyleByLocalizedName(std::string_view name, const PlotStyleTable& table);

/// The inflated text of a table's file. Nothing, with the error number set, when it is damaged.
std::optional<std::string> readPlotStyleFile(std::string_view path);

std::optional<PlotStyleTable> parsePlotStyleTable(std::string_view path);

}  // namespace vexal
