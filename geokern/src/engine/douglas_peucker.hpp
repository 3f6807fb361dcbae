#pragma once

#include <cstdint>
#include <vector>

#include "engine/linearize.hpp"

namespace geokern::engine {

// Which vertices Douglas-Peucker keeps of a line: both ends, and in every section between two kept
// vertices the one farthest from the segment joining them (ties to the first), while it lies further
// than `tolerance` from it, as GEOS's simplifier decides.
//
// The farthest vertex of a section is found in a tree of outer hulls over the vertices (hull_tree.hpp),
// which passes over every node that cannot hold a farther vertex, so a line whose sections peel off one
// vertex at a time (a zigzag, a spiral) costs about n log n distances instead of n^2; the vertex found is
// the one the plain scan finds. `measured`, when given, receives the number of vertices measured.
std::vector<bool> douglas_peucker_kept(const LinearPart& line, double tolerance, uint64_t* measured = nullptr);

}  // namespace geokern::engine
