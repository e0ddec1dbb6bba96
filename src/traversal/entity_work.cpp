/*
 * Estimates the work of going through an entity's data, so that the loop can charge it before
 * anything is drawn. A general overload adds up whichever known members a body has; splines and
 * hatches have their own, since their cost does not follow from sizes alone.
 */
#include "traversal/entity_work.h"

namespace vexal {
namespace {

constexpr std::size_t PROXY_BYTES_PER_STEP = 16, SAT_BYTES_PER_STEP = 4;

/// Each span is sampled many times over, at a cost that grows with the degree.
constexpr std::uint64_t STEPS_PER_SPLINE_POINT = 4;

// Ten points of degree 3 make 4 * 10 * 3 = 120 steps. The clamp counts degree 0 or less as 1,
// which also keeps a negative degree from turning into a huge unsigned number.
std::uint64_t splineSteps(std::size_t points, int degree) {
    return STEPS_PER_SPLINE_POINT * points * static_cast<std::uint64_t>(std::clamp(degree, 1, 32));
}

// Members are found by name at compile time: a new body with a vertices member is counted without
// a change here, but one under another name adds nothing.
struct Steps {
    template <typename Body>
    std::uint64_t operator()(const Body& body) const {
        std::uint64_t steps = 0;
        if constexpr (requires { body.text; })
            steps += body.text.size();
        if constexpr (requires { body.vertices; })
            steps += body.vertices.size();
        if constexpr (requires { body.clipVertices; })
            steps += body.clipVertices.size();
        if constexpr (requires { body.frozenLayers; })
            steps += body.frozenLayers.size();
        if constexpr (requires { body.satData; })
            steps += body.satData.size() / SAT_BYTES_PER_STEP;
        if constexpr (requires { body.proxyGraphics; })
            steps += body.proxyGraphics.size() / PROXY_BYTES_PER_STEP;
        return steps;
    }

    std::uint64_t operator()(const SplineBody& spline) const {
        return splineSteps(spline.controlPoints.size() + spline.fitPoints.size(), spline.degree);
    }

    std::uint64_t operator()(const HatchBody& hatch) const {
        std::uint64_t steps = hatch.loops.size();
        for (const HatchPatternLine& family : hatch.patternLines)
            steps += 1 + family.dashes.size();
        for (const HatchLoop& loop : hatch.loops) {
            steps += loop.vertices.size() + loop.edges.size();
            // Each edge has been counted once already; a spline edge adds its sampling on top.
            for (const auto& edge : loop.edges)
                if (const auto* spline = std::get_if<HatchSplineEdge>(&edge))
                    steps += splineSteps(spline->controlPoints.size(), spline->degree);
        }
        return steps;
    }
};

}  // namespace

std::uint64_t stepsToRead(const EntityBody& body) {
    return body.visit(Steps{});
}

}  // namespace vexal
