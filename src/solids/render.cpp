#include "solids/render.h"

#include "solids/sat/parser.h"
#include "solids/wireframe/callback_device.h"
#include "solids/wireframe/renderer.h"

#include <algorithm>

namespace vexal::solids {
namespace {

class satCallbackStreambuf final : public std::streambuf {
public:
    explicit satCallbackStreambuf(const SatSource& read) : read_(read) {}

private:
    int_type underflow() override {
        const std::size_t count = std::min(read_(piece_), piece_.size());
        setg(piece_.data(), piece_.data(), piece_.data() + count);
        return count == 0 ? traits_type::eof() : traits_type::to_int_type(piece_.front());
    }

    const SatSource& read_;
    std::array<char, 512> piece_{};
};

GL_RenderOptions optionsFor(const SatDensity& density) {
    using Options = GL_RenderOptions;
    const int hint = density.toleranceHint;
    const bool hintValid = hint >= Options::TIGHTEST_HINT && hint <= Options::LOOSEST_HINT;
    return {
        .isoCurveCount = density.isoCurveCount,
        .nurbsIsoCurveCount = density.nurbsIsoCurveCount,
        .sphereCount = density.isoCurveCount,
        .torusCount = density.isoCurveCount,
        // One wireframe serves every viewport, so its silhouettes are those of a fixed view.
        .viewDirection = aVector(1, 1, 1).getUnitVector(),
        .toleranceHint = hintValid ? hint : Options::DEFAULT_HINT,
    };
}

void renderSatBodies(const satParser& parser, const SATRenderParams& params) {
    const GL_RenderOptions options = optionsFor(params.density);
    int listId = 0;
    for (const acis_Body* body : parser.bodies()) {
        aCallbackGLDevice device(params);
        GL_Renderer(*body, options, device, parser.getModelBoundingBox()).renderBody(listId++);
    }
}

}  // namespace

SatSource satTextSource(std::string_view text) {
    return [text](std::span<char> buffer) mutable {
        const std::size_t count = text.copy(buffer.data(), buffer.size());
        text.remove_prefix(count);
        return count;
    };
}

void renderSatSolid(const SATRenderParams& params) {
    // No model may be read with the tolerances of the one before.
    const ScopedTolerances fresh(Tolerances{});
    satCallbackStreambuf text(params.read);
    satParser parser(&text);
    if (parser.parse() == ParseResult::Success)
        renderSatBodies(parser, params);
}

std::vector<SatPolyline> collectSatPolylines(SatSource read, const SatDensity& density) {
    std::vector<SatPolyline> polylines;
    PrimitiveMode mode{};
    bool open = false;
    renderSatSolid({
        .read = std::move(read),
        .begin = [&](PrimitiveMode newMode) { mode = newMode; },
        .end = [&] { open = false; },
        .vertex =
            [&](const Point3d& p) {
                if (!open)
                    polylines.emplace_back();
                polylines.back().push_back(p);
                open = !open || mode == PrimitiveMode::Strip;
            },
        .density = density,
    });
    return polylines;
}

}  // namespace vexal::solids
