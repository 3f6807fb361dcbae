#include "engine/douglas_peucker.hpp"

#include <utility>

#include "engine/hull_tree.hpp"

namespace geokern::engine {

// An explicit stack of sections instead of recursion, for long lines.
std::vector<bool> douglas_peucker_kept(const LinearPart& line, double tolerance, uint64_t* measured) {
    const size_t n = line.size();
    std::vector<bool> keep(n, false);
    if (n == 0) return keep;
    keep[0] = keep[n - 1] = true;
    const HullTree hulls(line);
    std::vector<std::pair<size_t, size_t>> sections{{0, n - 1}};
    while (!sections.empty()) {
        const auto [first, last] = sections.back();
        sections.pop_back();
        if (last <= first + 1) continue;
        const FarthestVertex farthest = hulls.farthest(first, last);
        if (!(farthest.distance > tolerance)) continue;
        keep[farthest.index] = true;
        sections.push_back({farthest.index, last});
        sections.push_back({first, farthest.index});
    }
    if (measured != nullptr) *measured = hulls.measured();
    return keep;
}

}  // namespace geokern::engine
