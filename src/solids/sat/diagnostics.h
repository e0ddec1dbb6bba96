// What the reader and the renderer have to say about a model: errors, which are always written, and
// the aids to debugging one, which wait behind switches.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>

namespace vexal::solids {

/// The library never sets them.
struct SatDiagnostics {
    /// Of what the reader passes over, and of what drawing and classification find missing.
    bool warnings = false;
    /// Reports the tolerances of each body.
    bool tolerances = false;
    /// Is handed the two tables of a parser that has finished, each with a file name to keep it by.
    std::function<void(std::string_view fileName, std::string_view text)> dumpTable = {};

    /// Shows the whole surface of a face, uncut and in a colour of its own.
    bool decorations = false;
    /// Joins the vertices of an edge whose free-form curve cannot be drawn.
    bool straightForMissingIntcurve = false;
    /// The record numbers of the only faces to draw; all are drawn when there is none.
    std::set<std::int64_t> selectedFaces = {};
};

inline SatDiagnostics diagnostics;

/// Writes one line to the standard error stream, marked as an error.
void reportError(std::string_view message);

/// Writes the parts as one line to the standard error stream, if warnings are switched on.
void reportWarning(std::initializer_list<std::string_view> parts);

/// Writes the current tolerances to the standard error stream, if their report is switched on.
void reportTolerances();

}  // namespace vexal::solids
