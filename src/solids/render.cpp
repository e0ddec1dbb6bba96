/*
 * Turns SAT text into drawing callbacks. The source is wrapped in a stream buffer that counts the
 * characters it delivers, the parser reads the model from that buffer, and the count then decides
 * how much work the drawing may cost. Each body is rendered through a device of its own, built on
 * the caller's callbacks. `collectSatPolylines` takes the same path with callbacks that gather the
 * vertices into contours. The tolerances are set before parsing and the work limit after it, and
 * both stay in force until the drawing is done.
 */
#include "solids/render.h"

#include "geometry/work_limit.h"
#include "solids/sat/parser.h"
#include "solids/wireframe/callback_device.h"
#include "solids/wireframe/renderer.h"

#include <algorithm>

namespace vexal::solids {
namespace {

class satCallbackStreambuf final : public std::streambuf {
public:
    explicit satCallbackStreambuf(const SatSource& read) : read_(read) {}

    Work charactersRead() const { return charactersRead_; }

private:
    int_type underflow() override {
        // The length that the source reports is capped at the size of the piece, so that the
        // stream never reads past the array.
        const std::size_t count = std::min(read_(piece_), piece_.size());
        charactersRead_ += count;
        setg(piece_.data(), piece_.data(), piece_.data() + count);
        return count == 0 ? traits_type::eof() : traits_type::to_int_type(piece_.front());
    }

    // Held by reference, so the source has to outlive the buffer.
    const SatSource& read_;
    std::array<char, 512> piece_{};
    Work charactersRead_ = 0;
};

/// Keeps x, y and z of all that is drawn, with each independent segment as a contour of its own.
class RegionBoundaryCollector {
public:
    void beginRegionContour(PrimitiveMode mode) { mode_ = mode; }
    void endRegionContour() { open_ = false; }

    // A strip stays open after its first vertex, so all its vertices share a contour. In the other
    // modes the flag flips with each vertex: a, b, c, d become the contours {a, b} and {c, d}.
    void addRegionVertex(const Point3d& p) {
        if (!open_)
            contours.emplace_back();
        contours.back().push_back(p);
        open_ = !open_ || mode_ == PrimitiveMode::Strip;
    }

    std::vector<SatPolyline> contours;

private:
    PrimitiveMode mode_ = PrimitiveMode::Strip;
    bool open_ = false;
};

std::size_t readSatChunk(std::span<char> buffer, std::string_view& remaining) {
    const std::size_t count = remaining.copy(buffer.data(), buffer.size());
    remaining.remove_prefix(count);
    return count;
}

/// Records may share geometry, so that a short text can ask for one huge curve a thousand times
/// over. What a model may cost therefore grows with its text and no faster.
Work workAllowedFor(Work characters, const SatDensity& density) {
    // With the usual 10 samples, 2,000 characters allow 50,000,000 + 2,000,000 units. With 35
    // samples the fineness is 35 / 10 = 3 in whole numbers, which allows 156,000,000. Fewer
    // samples than usual do not lower the limit.
    constexpr Work FOR_ANY_TEXT = 50'000'000;
    constexpr Work PER_CHARACTER = 1000;
    constexpr int USUAL_SAMPLES = SatDensity{}.samplesPerSpan;
    const auto fineness = static_cast<Work>(std::max(density.samplesPerSpan / USUAL_SAMPLES, 1));
    return (FOR_ANY_TEXT + PER_CHARACTER * characters) * fineness;
}

/// A direction that says nothing leaves the view in plan.
aVector unitViewDirection(const Point3d& direction) {
    const Point3d unit = normalizeVector(direction);
    // Both tests are needed, to catch a result that is not finite as well as one that is zero.
    return isFinite(unit) && unit != Point3d{} ? aVector(unit.x, unit.y, unit.z) : zAxis;
}

GL_RenderOptions optionsFor(const SatDensity& density, const Point3d& viewDirection) {
    using Options = GL_RenderOptions;
    const int hint = density.toleranceHint;
    const bool hintValid = hint >= Options::TIGHTEST_HINT && hint <= Options::LOOSEST_HINT;
    return {
        .isoCurveCount = density.isoCurveCount,
        .nurbsIsoCurveCount = density.nurbsIsoCurveCount,
        .sphereCount = density.isoCurveCount,
        .torusCount = density.isoCurveCount,
        .viewDirection = unitViewDirection(viewDirection),
        .toleranceHint = hintValid ? hint : Options::DEFAULT_HINT,
    };
}

void renderSatBodies(const satParser& parser, const SATRenderParams& params) {
    const GL_RenderOptions options = optionsFor(params.density, params.viewDirection);
    int listId = 0;
    for (const acis_Body* body : parser.bodies()) {
        aCallbackGLDevice device(params);
        GL_Renderer(*body, options, device, parser.getModelBoundingBox()).renderBody(listId++);
    }
}

}  // namespace

SatSource satTextSource(std::string_view text) {
    // The captured view shrinks with each call, hence `mutable`: a source delivers its text once
    // and then answers 0.
    return [text](std::span<char> buffer) mutable { return readSatChunk(buffer, text); };
}

void renderSatSolid(const SATRenderParams& params) {
    // No model may be read with the tolerances of the one before.
    const ScopedTolerances fresh(Tolerances{});
    satCallbackStreambuf text(params.read);
    satParser parser(&text);
    if (parser.parse() != ParseResult::Success)
        return;
    // The limit can be set only here, since the length of the text is not known until the parser
    // has drawn it from the source.
    const ScopedWorkLimit limit(workAllowedFor(text.charactersRead(), params.density));
    renderSatBodies(parser, params);
}

std::vector<SatPolyline> collectSatPolylines(SatSource read, const SatDensity& density,
                                             const Point3d& viewDirection) {
    RegionBoundaryCollector collector;
    renderSatSolid({
        .read = std::move(read),
        .begin = [&](PrimitiveMode mode) { collector.beginRegionContour(mode); },
        .end = [&] { collector.endRegionContour(); },
        .vertex = [&](const Point3d& p) { collector.addRegionVertex(p); },
        .density = density,
        .viewDirection = viewDirection,
    });
    // A member is not moved from implicitly on return, so without the move all contours would be
    // copied.
    return std::move(collector.contours);
}

}  // namespace vexal::solids
