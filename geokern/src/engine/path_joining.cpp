#include "engine/path_joining.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace geokern::engine {
namespace {

using Key = std::pair<double, double>;

Key key_at(const PartValue& path, size_t index) { return Key{path.xs[index], path.ys[index]}; }

// Appends `next` to `into`, whose last point is next's first.
void append(PartValue& into, const PartValue& next) {
    const auto offset = static_cast<int64_t>(into.xs.size()) - 1;
    for (const CurveEntry& entry : next.curves) into.curves.push_back(CurveEntry{entry.segment + offset, entry.curve});
    into.xs.insert(into.xs.end(), next.xs.begin() + 1, next.xs.end());
    into.ys.insert(into.ys.end(), next.ys.begin() + 1, next.ys.end());
    if (into.has_z) into.zs.insert(into.zs.end(), next.zs.begin() + 1, next.zs.end());
    if (into.has_m) into.ms.insert(into.ms.end(), next.ms.begin() + 1, next.ms.end());
}

}  // namespace

std::vector<std::shared_ptr<const PartValue>> joined_paths(const std::vector<std::shared_ptr<const PartValue>>& paths,
                                                           const std::function<bool(double x, double y)>& joinable) {
    constexpr size_t none = static_cast<size_t>(-1);
    // How many paths start and end at each point, and which path starts there.
    struct Meeting {
        int starts = 0, ends = 0;
        size_t starting = none;
    };
    std::map<Key, Meeting> meetings;
    for (size_t i = 0; i < paths.size(); ++i) {
        const PartValue& path = *paths[i];
        if (path.xs.size() < 2) continue;
        Meeting& start = meetings[key_at(path, 0)];
        ++start.starts;
        start.starting = i;
        ++meetings[key_at(path, path.xs.size() - 1)].ends;
    }
    // next[i]: the path that carries path i on; joined[i]: whether a path carries on into i.
    std::vector<size_t> next(paths.size(), none);
    std::vector<bool> carried(paths.size(), false);
    bool any = false;
    for (size_t i = 0; i < paths.size(); ++i) {
        const PartValue& path = *paths[i];
        if (path.xs.size() < 2) continue;
        const Key end = key_at(path, path.xs.size() - 1);
        const Meeting& meeting = meetings[end];
        if (meeting.starts != 1 || meeting.ends != 1 || meeting.starting == i) continue;
        if (!joinable(end.first, end.second)) continue;
        next[i] = meeting.starting;
        carried[meeting.starting] = true;
        any = true;
    }
    if (!any) return paths;

    std::vector<std::shared_ptr<const PartValue>> result;
    std::vector<bool> used(paths.size(), false);
    auto chain_from = [&](size_t first) {
        PartValue joined = *paths[first];
        used[first] = true;
        for (size_t at = next[first]; at != none && !used[at]; at = next[at]) {
            append(joined, *paths[at]);
            used[at] = true;
        }
        result.push_back(std::make_shared<const PartValue>(std::move(joined)));
    };
    // Chains in the order of their first paths; then what is left is cycles, each opened at its first path.
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!carried[i] && !used[i]) chain_from(i);
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!used[i]) chain_from(i);
    }
    return result;
}

}  // namespace geokern::engine
