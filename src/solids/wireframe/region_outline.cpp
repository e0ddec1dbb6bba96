/*
 * Chains loose edges into contours by matching their end points, then links the contours into one
 * ring. LooseEdges indexes the edges by the cells of their two ends and marks those taken.
 * joinContours starts each contour from an edge still free, and extendEnd pulls further edges from
 * the index until the contour closes or nothing fits.
 */
#include "solids/wireframe/region_outline.h"

#include <algorithm>
#include <map>
#include <optional>

namespace vexal::solids {
namespace {

using RegionContour = std::vector<Point2d>;

constexpr double JOIN_TOLERANCE = 1e-6;

// The tolerance grows with the coordinates: about 0.000001 near 0 and about 0.002 near 1000.
bool meet(double a, double b) {
    return std::abs(a - b) < (std::abs(a) + std::abs(b) + 1) * JOIN_TOLERANCE;
}

bool meet(Point2d a, Point2d b) {
    return meet(a.x, b.x) && meet(a.y, b.y);
}

/// The edges that no contour has taken yet, found by where they end.
class LooseEdges {
public:
    explicit LooseEdges(std::span<const SatPolyline> edges)
        : edges_(edges), taken_(edges.size(), false) {
        for (std::size_t i = 0; i < edges.size(); ++i) {
            // An edge without points has no ends to index, so takeFrom never finds one and can
            // read the front of what it takes.
            if (edges[i].empty())
                continue;
            ends_.emplace(cellOf(edges[i].front().xy()), i);
            ends_.emplace(cellOf(edges[i].back().xy()), i);
        }
    }

    /// Empty when the edge was taken before.
    RegionContour take(std::size_t index) {
        RegionContour contour;
        if (!taken_[index])
            for (const Point3d& p : edges_[index])
                contour.push_back(p.xy());
        taken_[index] = true;
        return contour;
    }

    /// An edge with an end at `p`, turned to start there; empty when there is none.
    RegionContour takeFrom(Point2d p) {
        const Cell home = cellOf(p);
        // Two points that meet can fall on either side of a cell border, so the eight neighbours
        // are searched too, after the home cell.
        for (const int dx : {0, -1, 1})
            for (const int dy : {0, -1, 1})
                if (const auto index = find({home.first + dx, home.second + dy}, p)) {
                    RegionContour contour = take(*index);
                    if (!meet(contour.front(), p))
                        std::ranges::reverse(contour);
                    return contour;
                }
        return {};
    }

private:
    using Cell = std::pair<int, int>;

    /// Cells widen with the tolerance, so points that meet are never more than a cell apart.
    static Cell cellOf(Point2d p) {
        const auto along = [](double x) {
            // The logarithm turns a tolerance that grows with x into a nearly constant step of 2 *
            // JOIN_TOLERANCE, which a cell 2.5 times JOIN_TOLERANCE wide covers.
            const double stretched = std::copysign(std::log(std::abs(x) + 0.5) - std::log(0.5), x);
            return saturate<int>(std::floor(stretched / (2.5 * JOIN_TOLERANCE)));
        };
        return {along(p.x), along(p.y)};
    }

    std::optional<std::size_t> find(Cell cell, Point2d p) {
        for (auto end = ends_.lower_bound(cell); end != ends_.end() && end->first == cell;) {
            const SatPolyline& edge = edges_[end->second];
            // Entries of taken edges are dropped when a search comes across them, which spares
            // take from looking them up.
            if (taken_[end->second])
                end = ends_.erase(end);
            else if (meet(edge.front().xy(), p) || meet(edge.back().xy(), p))
                return end->second;
            else
                ++end;
        }
        return std::nullopt;
    }

    std::span<const SatPolyline> edges_;
    std::vector<bool> taken_;
    std::multimap<Cell, std::size_t> ends_;
};

bool isClosed(const RegionContour& contour) {
    return meet(contour.front(), contour.back());
}

void extendEnd(RegionContour& contour, LooseEdges& loose) {
    while (!isClosed(contour)) {
        const RegionContour next = loose.takeFrom(contour.back());
        if (next.empty())
            return;
        // The first point of next meets the contour's last, so it is left out.
        contour.insert(contour.end(), next.begin() + 1, next.end());
    }
}

/// Earlier edges are appended to later ones, which keep their direction and their order.
std::vector<RegionContour> joinContours(std::span<const SatPolyline> edges) {
    LooseEdges loose(edges);
    std::vector<RegionContour> contours;
    for (std::size_t i = edges.size(); i-- > 0;) {
        RegionContour contour = loose.take(i);
        if (contour.empty())
            continue;
        // Take edges A-B and B-C. The contour starts as B-C, nothing fits at C, the reversal
        // brings B to the end, and A-B comes in turned to give C-B-A. The second reversal makes it
        // A-B-C.
        for (int end = 0; end < 2; ++end) {
            extendEnd(contour, loose);
            std::ranges::reverse(contour);
        }
        contours.push_back(std::move(contour));
    }
    std::ranges::reverse(contours);
    return contours;
}

}  // namespace

std::vector<Point2d> joinRegionOutline(std::span<const SatPolyline> edges) {
    const std::vector<RegionContour> contours = joinContours(edges);
    std::vector<Point2d> ring;
    for (const RegionContour& contour : contours) {
        ring.insert(ring.end(), contour.begin(), contour.end());
        if (!isClosed(contour))
            ring.push_back(contour.front());
    }
    // With three contours that start at A, B and C, the ring has come back to C; adding B and then
    // A walks both bridges back.
    for (std::size_t i = contours.size(); i > 1; --i)
        ring.push_back(contours[i - 2].front());
    return ring;
}

}  // namespace vexal::solids
