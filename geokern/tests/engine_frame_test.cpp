// The engine's frame: curves as chords within the deviation, GEOS conversions both ways, and where
// result vertices get their z and m.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "engine/curve_atlas.hpp"
#include "engine/geos_conversion.hpp"
#include "engine/linearize.hpp"
#include "engine/vertex_attributes.hpp"
#include "json_test_support.hpp"

using namespace geokern;
using namespace geokern::engine;

namespace {

class EngineFrameTest : public json_test::JsonTest {
  protected:
    const GeometryValue& value(const geometry_test::Geometry& g) { return geokern::value_of(g.get()); }
};

// |p - c| - r as (|p - c|^2 - r^2) / (|p - c| + r), with |p - c|^2 - r^2 summed from the offsets of p
// from the circle's top: no cancelling of two huge numbers when p is close to the top of a huge circle.
double distance_to_circle(const Vertex& p, double cx, double cy, double r) {
    const double dx = p.x - cx, dy = p.y - (cy + r);
    return std::fabs(dx * dx + dy * dy + 2 * dy * r) / (std::hypot(dx, dy + r) + r);
}

TEST_F(EngineFrameTest, ChordsOfACircularArcStayWithinTheDeviation) {
    // A half circle of radius 10 around (0, 0), from (10, 0) counter-clockwise to (-10, 0).
    auto g = read(R"({"curvePaths": [[[10, 0], {"a": [[-10, 0], [0, 0], 0, 0]}]]})");
    ASSERT_TRUE(no_errors());
    for (double deviation : {1.0, 1e-3, 1e-7}) {
        LinearPart linear = linearize(*value(g).parts[0], deviation);
        ASSERT_GE(linear.size(), 3u);
        EXPECT_EQ(linear.source.front(), 0);
        EXPECT_EQ(linear.source.back(), 1);
        double worst = 0.0;
        for (size_t i = 1; i < linear.size(); ++i) {
            const Vertex a = linear.point(i - 1), b = linear.point(i);
            EXPECT_LT(distance_to_circle(a, 0, 0, 10), 1e-12);
            // The chord's midpoint is where it strays furthest from the arc.
            worst = std::max(worst, distance_to_circle({(a.x + b.x) / 2, (a.y + b.y) / 2}, 0, 0, 10));
            EXPECT_GT(a.y, -1e-12) << "the arc runs through the upper half";
        }
        EXPECT_LE(worst, deviation * (1 + 1e-9));
        EXPECT_GT(worst, deviation / 4) << "no needless chords";
    }
}

// The parameter angle of each chord vertex of a circle's arc, in grid steps of an n-vertex grid.
std::vector<double> grid_positions(const LinearPart& linear, double cx, double cy, int64_t n) {
    std::vector<double> positions;
    for (size_t i = 0; i < linear.size(); ++i) {
        positions.push_back(std::atan2(linear.ys[i] - cy, linear.xs[i] - cx) / (2 * std::numbers::pi) * n);
    }
    return positions;
}

TEST_F(EngineFrameTest, AnArcTooLongForItsGridTakesAPowerOfTwoStride) {
    // Half a circle of radius 10 at 1e-12 needs millions of grid steps; it takes every s-th of them.
    auto g = read(R"({"curvePaths": [[[10, 0], {"a": [[-10, 0], [0, 0], 0, 0]}]]})");
    ASSERT_TRUE(no_errors());
    const int64_t n = grid_size(10, 1e-12);
    ASSERT_GT(n / 2, max_chords_per_curve);
    const LinearPart linear = linearize(*value(g).parts[0], 1e-12);
    ASSERT_LE(linear.size(), size_t{max_chords_per_curve} + 1);
    EXPECT_GT(linear.size(), size_t{max_chords_per_curve} / 2 + 1) << "the least stride that fits";
    const std::vector<double> at = grid_positions(linear, 0, 0, n);
    const double stride = std::round(at[2] - at[1]);
    EXPECT_EQ(stride, std::exp2(std::round(std::log2(stride))));
    for (size_t i = 1; i + 1 < at.size(); ++i) {
        EXPECT_NEAR(at[i] / stride, std::round(at[i] / stride), 1e-3) << i;
    }
}

TEST_F(EngineFrameTest, ArcsOfOneCircleTakeTheStrideOfTheLongest) {
    // At 1e-12 the half circle takes twice the stride the quarter would take alone; in one call the
    // quarter takes the half's, so each of its chord vertices is one of the half's.
    auto half = read(R"({"curvePaths": [[[1, 0], {"c": [[-1, 0], [0, 1]]}]]})");
    auto quarter = read(R"({"curvePaths": [[[1, 0], {"c": [[0, 1], [0.70710678118654757, 0.70710678118654757]]}]]})");
    ASSERT_TRUE(no_errors());
    const double deviation = 1e-12;
    const int64_t n = grid_size(1, deviation);
    ASSERT_EQ(grid_stride(std::numbers::pi, n), 2 * grid_stride(std::numbers::pi / 2, n));
    const auto atlas = CurveAtlas::of({&value(half), &value(quarter)}, deviation);
    const LinearPart whole = linearize(*value(half).parts[0], deviation, atlas.get());
    const LinearPart piece = linearize(*value(quarter).parts[0], deviation, atlas.get());
    std::set<std::pair<double, double>> shared;
    for (size_t i = 0; i < whole.size(); ++i) shared.emplace(whole.xs[i], whole.ys[i]);
    for (size_t i = 0; i < piece.size(); ++i) EXPECT_TRUE(shared.contains({piece.xs[i], piece.ys[i]})) << i;
    EXPECT_EQ(piece.size(), whole.size() / 2 + 1);
}

TEST_F(EngineFrameTest, AShortArcOfAHugeCircleStaysWithinTheDeviation) {
    // One unit of a circle of radius about 2^20: sagitta s = 2^-23 over the chord from (-0.5, 0) to
    // (0.5, 0), so r = (1/4 + s^2) / (2 s) and the centre is (0, s - r), all exact.
    auto g = read(R"({"curvePaths": [[[-0.5, 0], {"c": [[0.5, 0], [0, 1.1920928955078125e-07]]}]]})");
    ASSERT_TRUE(no_errors());
    const double s = std::exp2(-23), r = (0.25 + s * s) / (2 * s), cy = s - r;
    const double deviation = chord_deviation(value(g));
    ASSERT_NEAR(deviation, 1e-9, 1e-18);
    const LinearPart linear = linearize(*value(g).parts[0], deviation);
    ASSERT_GT(linear.size(), 2u);
    double worst = 0.0;
    for (size_t i = 1; i < linear.size(); ++i) {
        const Vertex a = linear.point(i - 1), b = linear.point(i);
        // A vertex is a few units in the last place of r off the circle, no more.
        EXPECT_LT(distance_to_circle(a, 0, cy, r), 2 * std::numeric_limits<double>::epsilon() * r) << i;
        worst = std::max(worst, distance_to_circle({(a.x + b.x) / 2, (a.y + b.y) / 2}, 0, cy, r));
    }
    EXPECT_LE(worst, deviation);
    EXPECT_GT(worst, deviation / 4) << "no needless chords";
}

TEST_F(EngineFrameTest, AWholeCircleAtATinyDeviationHasBoundedChords) {
    auto g = read(R"({"curveRings": [[[1, 0], {"c": [[-1, 0], [0, 1]]}, {"c": [[1, 0], [0, -1]]}]]})");
    ASSERT_TRUE(no_errors());
    ASSERT_EQ(grid_size(1, 1e-300), max_grid_per_turn);
    const LinearPart linear = linearize(*value(g).parts[0], 1e-300);
    EXPECT_LE(linear.size(), size_t{2 * max_chords_per_curve} + 1);
    EXPECT_GT(linear.size(), size_t{max_chords_per_curve});
    for (size_t i = 0; i < linear.size(); ++i) EXPECT_NEAR(std::hypot(linear.xs[i], linear.ys[i]), 1.0, 1e-15);
}

TEST_F(EngineFrameTest, BezierChordsStayWithinTheDeviation) {
    auto g = read(R"({"curvePaths": [[[0, 0], {"b": [[3, 0], [0, 2], [3, 2]]}]]})");
    ASSERT_TRUE(no_errors());
    const double deviation = 1e-4;
    LinearPart linear = linearize(*value(g).parts[0], deviation);
    auto bezier = [](double t) {
        const double u = 1 - t;
        return Vertex{3 * u * t * t * 3 + t * t * t * 3, 3 * u * u * t * 2 + 3 * u * t * t * 2};
    };
    // Every chord's midpoint is close to the curve between its ends' parameters.
    for (size_t i = 1; i < linear.size(); ++i) {
        const double t = (i - 0.5) / (linear.size() - 1.0);
        const Vertex mid{(linear.xs[i - 1] + linear.xs[i]) / 2, (linear.ys[i - 1] + linear.ys[i]) / 2};
        const Vertex on = bezier(t);
        EXPECT_LE(std::hypot(mid.x - on.x, mid.y - on.y), deviation);
    }
}

TEST_F(EngineFrameTest, PolygonRingsAreGroupedByOrientation) {
    // Two clockwise outer rings, a counter-clockwise hole inside the second, and a counter-clockwise
    // ring that no outer ring holds, which stands as a polygon of its own.
    auto g = read(R"({"rings": [[[0,0],[0,10],[10,10],[10,0],[0,0]],
                                 [[20,0],[20,10],[30,10],[30,0],[20,0]],
                                 [[22,2],[28,2],[28,8],[22,8],[22,2]],
                                 [[40,0],[41,0],[41,1],[40,1],[40,0]]]})");
    ASSERT_TRUE(no_errors());
    GeosGeometry geos_form = to_geos(value(g), 1e-9);
    ASSERT_EQ(GEOSGetNumGeometries_r(geos(), geos_form.get()), 3);
    const GEOSGeometry* second = GEOSGetGeometryN_r(geos(), geos_form.get(), 1);
    EXPECT_EQ(GEOSGetNumInteriorRings_r(geos(), second), 1);
    double area = 0;
    GEOSArea_r(geos(), geos_form.get(), &area);
    EXPECT_DOUBLE_EQ(area, 100 + 100 - 36 + 1);

    // Back from GEOS: outer rings clockwise, each followed by its counter-clockwise holes.
    GeometryValue back = from_geos(geos_form.get(), ResultShape{geometry_type_polygon});
    ASSERT_EQ(back.parts.size(), 4u);
    const bool clockwise[] = {true, true, false, true};
    for (size_t i = 0; i < 4; ++i) {
        LinearPart ring = linearize(*back.parts[i], 1.0);
        EXPECT_EQ(signed_area2(ring.xs, ring.ys) < 0, clockwise[i]) << "ring " << i;
        EXPECT_TRUE(back.parts[i]->closed);
    }
}

TEST_F(EngineFrameTest, ResultVerticesTakeZAndMFromTheInputs) {
    auto g = read(R"({"hasZ": true, "hasM": true, "paths": [[[0, 0, 10, 100], [10, 0, 20, 200]]]})");
    ASSERT_TRUE(no_errors());
    VertexAttributes attributes;
    attributes.add(value(g), 1e-9);
    struct Case {
        Vertex at;
        double z, m;
    };
    const Case cases[] = {
        {{0, 0}, 10, 100},                    // an input vertex
        {{10, 0}, 20, 200},                   // the other one
        {{2.5, 0}, 12.5, 125},                // on the segment: interpolated
        {{5, 1e-12}, 15, 150},                // a hair off it, as GEOS's intersections are
        {{5, 1}, nan_value, nan_value},       // elsewhere
        {{11, 0}, nan_value, nan_value},      // past the end
    };
    for (const Case& c : cases) {
        Vertex v = c.at;
        attributes.fill(v);
        EXPECT_TRUE(same_number(v.z, c.z) && same_number(v.m, c.m)) << c.at.x << "," << c.at.y << ": " << v.z << " " << v.m;
    }
}

TEST_F(EngineFrameTest, EmptyAndDegenerateInputsConvert) {
    for (const char* text : {R"({"rings": []})", R"({"paths": []})", R"({"points": []})", R"({"x": null, "y": 0})",
                             R"({"rings": [[[0,0],[1,1],[0,0]]]})", R"({"paths": [[[1,1]]]})"}) {
        auto g = read(text);
        ASSERT_TRUE(no_errors()) << text;
        GeosGeometry geos_form = to_geos(value(g), 1e-9);
        double length = -1;
        GEOSLength_r(geos(), geos_form.get(), &length);
        EXPECT_EQ(length, 0.0) << text;
    }
}

}  // namespace
