#pragma once

#include <cstdint>
#include <vector>

#include "geometry/geometry_value.hpp"

namespace geokern::engine {

// Arcs of one ellipse go to GEOS as chords between vertices of one common grid, so that two arcs that
// overlap share their chord vertices bit for bit and GEOS sees the overlap as coincident segments,
// exactly as it sees two straight lines that share a piece.
//
// The rule: an ellipse with semi-major axis a, at chord deviation d, has its grid at the parameter
// angles 2 pi j / N, j = 0 .. N - 1, where N is the least multiple of 8 whose step h keeps
// a (1 - cos(h / 2)) within 7/8 of d (the rest of d is left for the break points below) less
// 2 a epsilon for the rounding of the grid vertices (but no less than half of 7/8 of d), and at most
// `max_grid_per_turn`. An arc whose parameter range spans L grid steps takes every s-th grid
// vertex (those with j a multiple of s), s the least power of two with L / s at most
// `max_chords_per_curve` - 1, so that no arc has more than `max_chords_per_curve` chords between its
// break points however fine the grid: memory is bounded per arc, and an arc that long at a deviation that
// fine strays up to a (1 - cos(s h / 2)). Within one call every arc of an ellipse takes the stride of
// its longest arc there (curve_atlas.hpp), so they all share their chord vertices bit for bit; arcs at
// different strides share only those of the coarser one.
//
// An arc's chord vertices are the grid vertices it takes strictly inside its parameter range plus the
// break points there (the ends of every arc on that ellipse in the call, see curve_atlas.hpp); a grid
// vertex closer than s h / 8 to an arc end or a break point gives way to it. The grid is built from one
// octant by the ellipse's symmetries, so quarter turns of a circle are exact ((cx + r, cy) rather than
// (cx + r, cy + 1e-16 r)).
inline constexpr int max_chords_per_curve = 1 << 16;
// Grid indices (to a turn and a half either way of an unwrapped arc) stay exact in a double, and the
// least margin h / 8 stays hundreds of units in the last place above the rounding of the angles near
// 3 pi that it is compared with.
inline constexpr int64_t max_grid_per_turn = int64_t{1} << 40;

// The axes of an ellipse (or circle) without an arc on it.
struct Ellipse {
    double cx = 0, cy = 0;
    double rotation = 0;  // of the major axis; 0 for every circle
    double semi_major = 1;
    double ratio = 1;
};

// The ellipse an arc lies on, a circle with no rotation (its parameter is then its polar angle).
Ellipse ellipse_of(const EllipticArc& arc);

// The grid size N for an ellipse of that semi-major axis at chord deviation `deviation`.
int64_t grid_size(double semi_major, double deviation);

// Grid vertex j (taken modulo n) of the ellipse, x and y only.
Vertex grid_vertex(const Ellipse& ellipse, int64_t j, int64_t n);

// The parameter angle of a point on (or near) the ellipse, in (-pi, pi].
double parameter_angle(const Ellipse& ellipse, const Vertex& point);

// An ellipse with its grid and the break points on it, sorted by parameter angle.
struct GridEllipse {
    struct Break {
        double angle;
        Vertex point;
    };
    Ellipse ellipse;
    int64_t n = 8;
    std::vector<Break> breaks;
    int64_t stride = 1;  // the least any arc on it takes
};

// The stride over an n-vertex grid of an arc that sweeps `span` radians of parameter (at most a turn).
int64_t grid_stride(double span, int64_t n);

// A chord vertex inside a curve, with the fraction of the curve's parameter at it, in (0, 1).
struct CurveSample {
    Vertex point;
    double fraction;
};

// The interior chord vertices of an arc from `start` to `end` (its own end points, which lie on the
// ellipse of `grid`) that sweeps `sweep` radians of parameter, in the arc's direction; x and y only.
std::vector<CurveSample> grid_interior(const GridEllipse& grid, const Vertex& start, const Vertex& end, double sweep);

}  // namespace geokern::engine
