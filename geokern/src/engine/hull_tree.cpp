#include "engine/hull_tree.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>
#include <utility>

namespace geokern::engine {
namespace {

// Leaves hold this many vertices: few enough to skip much, enough that the tree stays small.
constexpr size_t leaf_size = 16;
// Sections this short are scanned: their nodes would cost more than they skip.
constexpr size_t scanned_section = 8 * leaf_size;

constexpr size_t direction_count = 16;
constexpr double step = 2.0 * std::numbers::pi / direction_count;

struct Direction {
    double x, y;
};

// The directions w_j = (cos j step, sin j step), counterclockwise from +x.
const std::array<Direction, direction_count>& directions() {
    static const std::array<Direction, direction_count> table = [] {
        std::array<Direction, direction_count> made{};
        for (size_t j = 0; j < direction_count; ++j) {
            // Exact zeros along the axes, so that four of the reaches are the box of the vertices.
            auto exact = [](double value) { return std::fabs(value) < 1e-15 ? 0.0 : value; };
            made[j] = Direction{exact(std::cos(static_cast<double>(j) * step)),
                                exact(std::sin(static_cast<double>(j) * step))};
        }
        return made;
    }();
    return table;
}

// A vector as a sum of the two directions on either side of it, with weights of at least 0: the
// largest dot product of the vector with a node's vertices is at most the weighted sum of the node's
// reaches along the two.
struct Blend {
    size_t first = 0;
    double first_weight = 0.0, second_weight = 0.0;

    Blend(double vx, double vy) {
        double sector = std::floor(std::atan2(vy, vx) / step);
        if (!std::isfinite(sector)) sector = 0.0;  // a NaN vector: its bound is NaN, no bound
        if (sector < 0.0) sector += direction_count;
        first = static_cast<size_t>(sector) % direction_count;
        const Direction& a = directions()[first];
        const Direction& b = directions()[(first + 1) % direction_count];
        const double sine = std::sin(step);
        first_weight = std::max(0.0, (vx * b.y - vy * b.x) / sine);
        second_weight = std::max(0.0, (a.x * vy - a.y * vx) / sine);
    }

    template <class Reach>
    double bound(const Reach& reach) const {
        return first_weight * reach[first] + second_weight * reach[(first + 1) % direction_count];
    }
};

}  // namespace

// One search: the segment and what every node's bound needs of it, worked out once.
class HullTree::Query {
  public:
    explicit Query(const Segment& segment)
        : segment_(segment),
          dx_(segment.bx - segment.ax),
          dy_(segment.by - segment.ay),
          length2_(dx_ * dx_ + dy_ * dy_),
          length_(std::sqrt(length2_)),
          normal_(-dy_, dx_),
          against_normal_(dy_, -dx_),
          along_(dx_, dy_),
          against_(-dx_, -dy_),
          a_normal_(dx_ * segment.ay - dy_ * segment.ax),
          a_along_(dx_ * segment.ax + dy_ * segment.ay) {
        for (size_t j = 0; j < direction_count; ++j) {
            start_reach_[j] = directions()[j].x * segment.ax + directions()[j].y * segment.ay;
            end_reach_[j] = directions()[j].x * segment.bx + directions()[j].y * segment.by;
        }
        scale_ = std::max({std::fabs(segment.ax), std::fabs(segment.ay), std::fabs(segment.bx), std::fabs(segment.by)});
    }

    const Segment& segment() const { return segment_; }

    // At least the distance of every vertex of the node from the segment, or infinity where that is
    // not known (infinite or overflowing coordinates).
    double bound(const Node& node) const {
        if (node.unbounded) return INFINITY;
        const double from_start = farthest_from(node, start_reach_);
        double bound = from_start;
        if (length2_ > 0.0) {
            // A vertex whose nearest point of the segment lies inside it is as far as from the
            // segment's line; one beyond an end, as far as from that end.
            const double line = std::max(normal_.bound(node.reach) - a_normal_,
                                         against_normal_.bound(node.reach) + a_normal_) / length_;
            const double before = against_.bound(node.reach) + a_along_;    // -(least t) * length2
            const double after = along_.bound(node.reach) - a_along_ - length2_;
            double by_ends = std::max(line, 0.0);
            if (before > 0.0) by_ends = std::max(by_ends, from_start);
            if (after > 0.0) by_ends = std::max(by_ends, farthest_from(node, end_reach_));
            const double beyond = std::max({0.0, before, after}) / length_;
            bound = std::min({bound, by_ends, std::hypot(std::max(line, 0.0), beyond)});
        }
        if (std::isnan(bound)) return INFINITY;
        return std::min(bound * (1.0 + 1e-9) + 1e-12 * std::max(scale_, node.scale), box_bound(node));
    }

  private:
    // The largest distance of the corners of the node's box, measured as the vertices are: the distance
    // is convex, so no vertex lies farther but by rounding, and vertices as far as the farthest found
    // (a tie, to be passed over) are told from farther ones exactly.
    double box_bound(const Node& node) const {
        const double xmax = node.reach[0], ymax = node.reach[4];
        const double xmin = -node.reach[8], ymin = -node.reach[12];
        double farthest = 0.0;
        for (double x : {xmin, xmax}) {
            for (double y : {ymin, ymax}) {
                const double distance = distance_to_segment(x, y, segment_);
                if (std::isnan(distance)) return INFINITY;
                farthest = std::max(farthest, distance);
            }
        }
        return farthest;
    }

    // The vertices of a node are at most this far from a point whose dot products with the directions
    // are `point_reach`: every vector lies within half a step of a direction.
    static double farthest_from(const Node& node, const std::array<double, direction_count>& point_reach) {
        double farthest = -INFINITY;
        for (size_t j = 0; j < direction_count; ++j) farthest = std::max(farthest, node.reach[j] - point_reach[j]);
        return farthest / std::cos(step / 2.0);
    }

    Segment segment_;
    double dx_, dy_, length2_, length_;
    Blend normal_, against_normal_, along_, against_;
    double a_normal_, a_along_;  // the dot products of the start with the normal and with the segment
    std::array<double, direction_count> start_reach_{}, end_reach_{};
    double scale_ = 0.0;
};

HullTree::HullTree(const LinearPart& line) : line_(line) {
    nodes_.reserve(2 * (line.size() / leaf_size + 1));
    if (line.size() > 0) build(0, line.size());
}

int64_t HullTree::build(size_t begin, size_t end) {
    const auto index = static_cast<int64_t>(nodes_.size());
    nodes_.push_back(Node{});
    Node node;
    node.begin = begin;
    node.end = end;
    node.reach.fill(-INFINITY);
    if (end - begin <= leaf_size) {
        for (size_t i = begin; i < end; ++i) {
            const double x = line_.xs[i], y = line_.ys[i];
            if (std::isinf(x) || std::isinf(y)) node.unbounded = true;
            if (std::isnan(x) || std::isnan(y)) continue;
            node.has_vertex = true;
            for (size_t j = 0; j < direction_count; ++j) {
                node.reach[j] = std::max(node.reach[j], directions()[j].x * x + directions()[j].y * y);
            }
        }
    } else {
        const size_t middle = begin + (end - begin) / 2;
        node.left = build(begin, middle);
        node.right = build(middle, end);
        const Node &a = nodes_[static_cast<size_t>(node.left)], &b = nodes_[static_cast<size_t>(node.right)];
        for (size_t j = 0; j < direction_count; ++j) node.reach[j] = std::max(a.reach[j], b.reach[j]);
        node.has_vertex = a.has_vertex || b.has_vertex;
        node.unbounded = a.unbounded || b.unbounded;
    }
    if (node.has_vertex) {
        for (double reach : node.reach) node.scale = std::max(node.scale, std::fabs(reach));
    }
    nodes_[static_cast<size_t>(index)] = node;
    return index;
}

void HullTree::scan(size_t begin, size_t end, const Segment& segment, FarthestVertex& found) const {
    measured_ += end - begin;
    for (size_t i = begin; i < end; ++i) {
        const Offset offset = offset_from_segment(line_.xs[i], line_.ys[i], segment);
        if (surely_nearer(offset.dx * offset.dx + offset.dy * offset.dy, found.distance)) continue;
        const double d = std::hypot(offset.dx, offset.dy);
        if (d > found.distance || (d == found.distance && i < found.index)) found = FarthestVertex{d, i};
    }
}

FarthestVertex HullTree::farthest(size_t first, size_t last) const {
    const Segment segment{line_.xs[first], line_.ys[first], line_.xs[last], line_.ys[last]};
    FarthestVertex found;
    const size_t low = first + 1, high = last;  // the range [low, high)
    if (high <= low) return found;
    if (high - low <= scanned_section) {
        scan(low, high, segment, found);
        return found;
    }
    const Query query(segment);
    // Nodes by their bound, the highest first, and of equal bounds the first in index order (nodes
    // that do not overlap are numbered in index order), so that of tied vertices the first is found
    // first and the others are passed over.
    using Candidate = std::pair<double, int64_t>;  // a node's bound and its number negated
    std::priority_queue<Candidate> candidates;
    auto consider = [&](size_t at) {
        const Node& node = nodes_[at];
        if (node.end <= low || node.begin >= high || !node.has_vertex) return;
        candidates.push({query.bound(node), -static_cast<int64_t>(at)});
    };
    consider(0);
    while (!candidates.empty()) {
        const auto [bound, negated] = candidates.top();
        const auto at = static_cast<size_t>(-negated);
        candidates.pop();
        // The candidates left are bounded by this one: none holds a farther vertex.
        if (bound < found.distance) break;
        const Node& node = nodes_[at];
        if (bound == found.distance && node.begin > found.index) continue;
        if (node.left < 0) {
            scan(std::max(node.begin, low), std::min(node.end, high), segment, found);
        } else {
            consider(static_cast<size_t>(node.left));
            consider(static_cast<size_t>(node.right));
        }
    }
    return found;
}

}  // namespace geokern::engine
