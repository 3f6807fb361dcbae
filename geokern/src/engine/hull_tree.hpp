#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/linearize.hpp"
#include "engine/segment_distance.hpp"

namespace geokern::engine {

struct FarthestVertex {
    double distance = -1.0;  // below every distance: none found yet
    size_t index = 0;
};

// A tree over a line's vertices by index whose every node holds an outer hull of its vertices: their
// reach along sixteen directions a sixteenth turn apart, a polygon at most 2% wider than their convex
// hull however the vertices lie. From the hull a node gets an upper bound of its vertices' distances
// from a segment, so the farthest vertex of a range is found best bound first, skipping every node
// that cannot hold a farther one, and only a few nodes near the farthest distance are scanned.
//
// The vertices are compared by the exact distance (the hypot of their offset), ties to the first in
// index order, so the vertex found is the one a plain scan finds; the bounds carry a margin for their
// roundings. NaN vertices are never the farthest; nodes with infinite coordinates have no bound.
class HullTree {
  public:
    explicit HullTree(const LinearPart& line);

    // The vertex strictly between `first` and `last` farthest from the segment joining them.
    FarthestVertex farthest(size_t first, size_t last) const;

    // How many vertices the searches have measured so far: the work done.
    uint64_t measured() const { return measured_; }

  private:
    static constexpr size_t direction_count = 16;
    struct Node {
        std::array<double, direction_count> reach{};  // the largest dot product with each direction
        double scale = 0.0;                           // the largest reach in size, for the margin
        size_t begin = 0, end = 0;
        int64_t left = -1, right = -1;  // a node without children is a leaf
        bool has_vertex = false;        // a vertex that is not NaN
        bool unbounded = false;         // an infinite coordinate
    };
    class Query;

    int64_t build(size_t begin, size_t end);
    void scan(size_t begin, size_t end, const Segment& segment, FarthestVertex& found) const;

    const LinearPart& line_;
    std::vector<Node> nodes_;
    mutable uint64_t measured_ = 0;
};

}  // namespace geokern::engine
