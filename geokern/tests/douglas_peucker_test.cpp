// Douglas-Peucker through the tree of hulls against the plain algorithm, which scans every vertex of a
// section for the farthest (ties to the first): the same vertices kept on the lines whose sections
// peel off one vertex at a time, and about n log n vertices measured where the plain scan measures n^2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/douglas_peucker.hpp"
#include "engine/segment_distance.hpp"

using namespace geokern::engine;

namespace {

std::vector<bool> plain_douglas_peucker(const LinearPart& line, double tolerance) {
    const size_t n = line.size();
    std::vector<bool> keep(n, false);
    keep[0] = keep[n - 1] = true;
    std::vector<std::pair<size_t, size_t>> sections{{0, n - 1}};
    while (!sections.empty()) {
        const auto [first, last] = sections.back();
        sections.pop_back();
        const Segment segment{line.xs[first], line.ys[first], line.xs[last], line.ys[last]};
        double farthest = -1.0;
        size_t index = 0;
        for (size_t i = first + 1; i < last; ++i) {
            const double d = distance_to_segment(line.xs[i], line.ys[i], segment);
            if (d > farthest) farthest = d, index = i;
        }
        if (!(farthest > tolerance)) continue;
        keep[index] = true;
        sections.push_back({index, last});
        sections.push_back({first, index});
    }
    return keep;
}

LinearPart line_of(size_t n, auto&& point) {
    LinearPart line;
    for (size_t i = 0; i < n; ++i) {
        const auto [x, y] = point(i);
        line.xs.push_back(x);
        line.ys.push_back(y);
    }
    return line;
}

struct Shape {
    std::string name;
    LinearPart line;
    double tolerance;
};

std::vector<Shape> shapes(size_t n) {
    std::mt19937_64 random(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double wx = 0.0, wy = 0.0;
    std::vector<Shape> made;
    made.push_back({"zigzag", line_of(n, [](size_t i) { return std::pair{double(i), double(i % 2)}; }), 0.5});
    made.push_back({"spiral", line_of(n, [](size_t i) {
                        const double turn = 0.05 * double(i);
                        return std::pair{turn * std::cos(turn), turn * std::sin(turn)};
                    }), 0.5});
    made.push_back({"spiral of 20 turns", line_of(n, [n](size_t i) {
                        const double turn = 40.0 * std::numbers::pi * double(i) / double(n);
                        return std::pair{turn * std::cos(turn), turn * std::sin(turn)};
                    }), 1e-3});
    made.push_back({"spiral inwards", line_of(n, [n](size_t i) {
                        const double turn = 0.01 * double(n - i);
                        return std::pair{turn * std::cos(turn), turn * std::sin(turn)};
                    }), 1e-3});
    made.push_back({"arc", line_of(n, [n](size_t i) {
                        const double angle = 3.0 * double(i) / double(n);
                        return std::pair{1e6 + std::cos(angle), -2e6 + std::sin(angle)};
                    }), 1e-9});
    made.push_back({"walk", line_of(n, [&](size_t) {
                        wx += step(random), wy += step(random);
                        return std::pair{wx, wy};
                    }), 2.0});
    Shape holes{"walk with NaN", made.back().line, 2.0};
    for (size_t i = 5; i < n; i += 97) holes.line.xs[i] = NAN;
    made.push_back(std::move(holes));
    // Equal distances everywhere: the first of the ties is kept.
    made.push_back({"comb", line_of(n, [n](size_t i) {
                        return std::pair{double(i), i == 0 || i + 1 == n ? 0.0 : double(i % 3 == 1)};
                    }), 0.25});
    return made;
}

TEST(DouglasPeucker, KeepsWhatThePlainScanKeepsMeasuringAboutNLogN) {
    const size_t n = 20000;
    for (const Shape& shape : shapes(n)) {
        SCOPED_TRACE(shape.name);
        uint64_t measured = 0;
        const std::vector<bool> kept = douglas_peucker_kept(shape.line, shape.tolerance, &measured);
        EXPECT_EQ(kept, plain_douglas_peucker(shape.line, shape.tolerance));
        EXPECT_LT(measured, 4 * n * static_cast<uint64_t>(std::log2(n)));
    }
}

TEST(DouglasPeucker, InfiniteAndNaNCoordinatesAreMeasuredAsThePlainScanMeasuresThem) {
    const LinearPart sawtooth = line_of(1000, [](size_t i) { return std::pair{double(i), double(i % 5)}; });
    for (const auto& [at, x, y] : {std::tuple{300, 300.0, INFINITY}, {600, -INFINITY, 0.0}, {0, NAN, 0.0},
                                   {999, 999.0, NAN}, {400, INFINITY, NAN}}) {
        LinearPart line = sawtooth;
        line.xs[at] = x;
        line.ys[at] = y;
        EXPECT_EQ(douglas_peucker_kept(line, 0.5), plain_douglas_peucker(line, 0.5)) << at;
    }
}

}  // namespace
