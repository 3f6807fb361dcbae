#pragma once

#include <string>

#include "geometry/geometry_value.hpp"

namespace geokern::engine {

// GEOS squares coordinate differences (orientation tests, distances), so coordinates must stay well
// below the square root of the largest double for its answers to mean anything.
inline constexpr double largest_coordinate = 1e150;

// Refuses, naming the geometry as `which` ("the geometry", "the cutter"), a geometry with a coordinate
// that is infinite, NaN (but in points, where NaN is empty) or beyond 1e150 in size, or with a curve
// that reaches beyond it: such a geometry is refused at once rather than computed for long to a wrong
// answer.
void require_computable_range(const GeometryValue& geometry, const std::string& which);

}  // namespace geokern::engine
