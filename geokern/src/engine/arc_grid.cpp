#include "engine/arc_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace geokern::engine {
namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// cos and sin of 2 pi m / n for m in [0, n / 4], the upper half of the quarter mirrored from the lower,
// so that both halves of a quarter are made from the same numbers.
std::pair<double, double> quarter_turn(int64_t m, int64_t n) {
    const int64_t eighth = n / 8;
    if (m <= eighth) {
        const double angle = two_pi * static_cast<double>(m) / static_cast<double>(n);
        return {std::cos(angle), std::sin(angle)};
    }
    const double angle = two_pi * static_cast<double>(n / 4 - m) / static_cast<double>(n);
    return {std::sin(angle), std::cos(angle)};
}

}  // namespace

Ellipse ellipse_of(const EllipticArc& arc) {
    if (arc.ratio == 1.0) return Ellipse{arc.cx, arc.cy, 0.0, arc.semi_major, 1.0};
    return Ellipse{arc.cx, arc.cy, arc.rotation, arc.semi_major, arc.ratio};
}

int64_t grid_size(double semi_major, double deviation) {
    // A grid vertex is a few units in the last place of a off the ellipse, so a huge ellipse at a
    // deviation near its rounding keeps room for that below d.
    const double budget = 0.875 * deviation;
    const double rounding = 2.0 * std::numeric_limits<double>::epsilon() * semi_major;
    const double relative = std::max(budget - rounding, budget / 2.0) / semi_major;
    // a (1 - cos(h / 2)) = 2 a sin^2(h / 4)
    const double step = relative >= 2.0 || !(relative > 0.0) ? std::numbers::pi : 4.0 * std::asin(std::sqrt(relative / 2.0));
    const double turns = std::ceil(two_pi / step / 8.0);
    if (!(turns * 8.0 < static_cast<double>(max_grid_per_turn))) return max_grid_per_turn;
    return std::max<int64_t>(8, static_cast<int64_t>(turns) * 8);
}

Vertex grid_vertex(const Ellipse& ellipse, int64_t j, int64_t n) {
    int64_t k = j % n;
    if (k < 0) k += n;
    const int64_t quarter = n / 4;
    const auto [c0, s0] = quarter_turn(k % quarter, n);
    double c = c0, s = s0;
    switch (k / quarter) {
        case 1: c = -s0, s = c0; break;
        case 2: c = -c0, s = -s0; break;
        case 3: c = s0, s = -c0; break;
        default: break;
    }
    const double along = ellipse.semi_major * c, across = ellipse.semi_major * ellipse.ratio * s;
    if (ellipse.rotation == 0.0) return Vertex{ellipse.cx + along, ellipse.cy + across, nan_value, nan_value};
    const double cos_r = std::cos(ellipse.rotation), sin_r = std::sin(ellipse.rotation);
    return Vertex{ellipse.cx + along * cos_r - across * sin_r, ellipse.cy + along * sin_r + across * cos_r, nan_value,
                  nan_value};
}

double parameter_angle(const Ellipse& ellipse, const Vertex& point) {
    const double dx = point.x - ellipse.cx, dy = point.y - ellipse.cy;
    if (ellipse.rotation == 0.0) return std::atan2(dy / ellipse.ratio, dx);
    const double cos_r = std::cos(ellipse.rotation), sin_r = std::sin(ellipse.rotation);
    return std::atan2((-sin_r * dx + cos_r * dy) / ellipse.ratio, cos_r * dx + sin_r * dy);
}

int64_t grid_stride(double span, int64_t n) {
    // The least power of two s with the span's steps / s at most max_chords_per_curve - 1.
    const double steps = std::min(span, two_pi) / two_pi * static_cast<double>(n);
    int64_t stride = 1;
    while (steps / static_cast<double>(stride) > max_chords_per_curve - 1) stride *= 2;
    return stride;
}

namespace {

struct Candidate {
    double angle;  // unwrapped into the arc's range
    Vertex point;
    bool is_break;
};

// The break points strictly inside (lo, hi), hi - lo at most a full turn, their angles unwrapped.
void add_breaks(const GridEllipse& grid, double lo, double hi, const Vertex& start, const Vertex& end,
                std::vector<Candidate>& into) {
    const auto& breaks = grid.breaks;
    for (double turn = std::floor((lo - std::numbers::pi) / two_pi); turn * two_pi - std::numbers::pi < hi; turn += 1.0) {
        const double shift = turn * two_pi;
        auto it = std::upper_bound(breaks.begin(), breaks.end(), lo - shift,
                                   [](double value, const GridEllipse::Break& b) { return value < b.angle; });
        for (; it != breaks.end() && it->angle + shift < hi; ++it) {
            const Vertex& p = it->point;
            if ((p.x == start.x && p.y == start.y) || (p.x == end.x && p.y == end.y)) continue;
            into.push_back(Candidate{it->angle + shift, p, true});
        }
    }
}

// Floor of a / b for b > 0, a of either sign.
int64_t floor_div(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

// Grid vertices with index a multiple of `stride` strictly inside (lo, hi) and at least `margin` from
// both ends.
void add_grid(const GridEllipse& grid, double lo, double hi, int64_t stride, double margin,
              std::vector<Candidate>& into) {
    const double step = two_pi / static_cast<double>(grid.n);
    const auto first = static_cast<int64_t>(std::floor((lo + margin) / step)) + 1;
    const auto last = static_cast<int64_t>(std::ceil((hi - margin) / step)) - 1;
    for (int64_t j = (floor_div(first - 1, stride) + 1) * stride; j <= last; j += stride) {
        into.push_back(Candidate{static_cast<double>(j) * step, grid_vertex(grid.ellipse, j, grid.n), false});
    }
}

}  // namespace

std::vector<CurveSample> grid_interior(const GridEllipse& grid, const Vertex& start, const Vertex& end, double sweep) {
    std::vector<CurveSample> samples;
    if (!(std::fabs(sweep) > 0.0)) return samples;
    const double from = parameter_angle(grid.ellipse, start);
    const double span = std::min(std::fabs(sweep), two_pi);
    const double lo = sweep > 0.0 ? from : from - span, hi = lo + span;
    const double step = two_pi / static_cast<double>(grid.n);
    const int64_t stride = std::max(grid.stride, grid_stride(span, grid.n));
    const double margin = static_cast<double>(stride) * step / 8.0;
    std::vector<Candidate> candidates;
    add_breaks(grid, lo, hi, start, end, candidates);
    const size_t break_count = candidates.size();
    add_grid(grid, lo, hi, stride, margin, candidates);
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.angle < b.angle; });
    // A grid vertex gives way to a break point next to it.
    auto near_break = [&](size_t i) {
        for (size_t k : {i - 1, i + 1}) {
            if (k < candidates.size() && candidates[k].is_break && std::fabs(candidates[k].angle - candidates[i].angle) < margin)
                return true;
        }
        return false;
    };
    samples.reserve(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (break_count > 0 && !candidates[i].is_break && near_break(i)) continue;
        samples.push_back(CurveSample{candidates[i].point, (candidates[i].angle - lo) / span});
    }
    if (sweep < 0.0) {
        std::reverse(samples.begin(), samples.end());
        for (CurveSample& sample : samples) sample.fraction = 1.0 - sample.fraction;
    }
    return samples;
}

}  // namespace geokern::engine
