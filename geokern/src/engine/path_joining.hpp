#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "geometry/part.hpp"

namespace geokern::engine {

// GEOS splits a line result at every node of its noding, and the chords of a curve give it a node at
// every chord vertex: the result of an overlay of two curves comes back as one path per chord. Paths
// are joined again where one ends and exactly one other starts at a point that `joinable` accepts (the
// inner chord vertices of an input curve), and nowhere else, so straight results keep the parts GEOS
// gives them. A chain of paths that closes on itself stays open at the first of its paths.
std::vector<std::shared_ptr<const PartValue>> joined_paths(const std::vector<std::shared_ptr<const PartValue>>& paths,
                                                           const std::function<bool(double x, double y)>& joinable);

}  // namespace geokern::engine
