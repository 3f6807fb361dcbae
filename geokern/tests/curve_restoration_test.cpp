// Curves given back whole through GEOS: cut, clip, the set operations and hulls put the input arcs back
// into their results, with the vertices where a result leaves an arc on the arc's true crossings.
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "geometry/geometry_value.hpp"
#include "json_test_support.hpp"

namespace {

using geometry_test::Geometry;

constexpr double pi = std::numbers::pi;

const char* const circle =
    R"({"curveRings": [[[1, 0], {"c": [[-1, 0], [0, -1]]}, {"c": [[1, 0], [0, 1]]}]]})";
const char* const half_arc = R"({"curvePaths": [[[1, 0], {"c": [[-1, 0], [0, 1]]}]]})";
const char* const square = R"({"rings": [[[0, 0], [0, 2], [2, 2], [2, 0], [0, 0]]]})";

// Per part: segments and curved segments.
std::vector<std::pair<size_t, size_t>> counts(const geokern::GeometryValue& value) {
    std::vector<std::pair<size_t, size_t>> found;
    for (const auto& part : value.parts) {
        const size_t segments = part->closed ? part->xs.size() : part->xs.size() - 1;
        found.emplace_back(segments, part->curves.size());
    }
    return found;
}

// Whether (x, y) is a vertex, bit for bit, with no other vertex within 1e-6 of it.
bool exact_node(const geokern::GeometryValue& value, double x, double y) {
    int exact = 0, near = 0;
    for (const auto& part : value.parts) {
        for (size_t i = 0; i < part->xs.size(); ++i) {
            if (part->xs[i] == x && part->ys[i] == y) ++exact;
            else if (std::hypot(part->xs[i] - x, part->ys[i] - y) < 1e-6) ++near;
        }
    }
    return exact >= 1 && near == 0;
}

class CurveRestoration : public json_test::JsonTest {
  protected:
    std::vector<Geometry> cut(const char* geometry, const char* cutter) {
        Geometry g = read(geometry), c = read(cutter);
        GK_ArrayHandle array = GK_GeometryEngine_cut(g, c, h);
        std::vector<Geometry> pieces;
        if (array == nullptr) return pieces;
        for (uint64_t i = 0; i < GK_Array_getSize(array, h); ++i) {
            GK_ElementHandle element = GK_Array_at(array, i, h);
            pieces.emplace_back(GK_Element_getValueAsGeometry(element, h));
            GK_Element_destroy(element, h);
        }
        GK_Array_destroy(array, h);
        return pieces;
    }
};

struct Cut {
    const char* name;
    const char* geometry;
    const char* cutter;
    double (*measure)(GK_GeometryHandle, const GK_ErrorHandler*);
    double each;  // area or length of each of the two pieces
    std::vector<std::pair<size_t, size_t>> counts;
    double node_x, node_y;  // a vertex every piece has exactly
};

TEST_F(CurveRestoration, CutsGiveBackExactSubArcs) {
    const Cut cuts[] = {
        {"a circle cut across into half disks", circle, R"({"paths": [[[-2, 0], [2, 0]]]})", GK_GeometryEngine_area,
         pi / 2, {{2, 1}}, 1, 0},
        {"a half circle arc cut at its top", half_arc, R"({"paths": [[[0, -2], [0, 2]]]})", GK_GeometryEngine_length,
         pi / 2, {{1, 1}}, 0, 1},
    };
    for (const Cut& c : cuts) {
        std::vector<Geometry> pieces = cut(c.geometry, c.cutter);
        ASSERT_EQ(pieces.size(), 2u) << c.name;
        for (const Geometry& piece : pieces) {
            const geokern::GeometryValue& value = geokern::value_of(piece.get());
            EXPECT_EQ(counts(value), c.counts) << c.name;
            EXPECT_NEAR(c.measure(piece, h), c.each, 1e-14) << c.name;
            EXPECT_TRUE(exact_node(value, c.node_x, c.node_y)) << c.name;
        }
    }
    EXPECT_TRUE(no_errors());
}

struct Overlay {
    const char* name;
    GK_GeometryHandle (*operation)(GK_GeometryHandle, GK_GeometryHandle, const GK_ErrorHandler*);
    double area;
    std::vector<std::pair<size_t, size_t>> counts;
};

TEST_F(CurveRestoration, CircleAndSquareOverlaysHaveExactNodesAndNoStubs) {
    const Overlay overlays[] = {
        {"intersection", GK_GeometryEngine_intersection, pi / 4, {{3, 1}}},
        {"union", GK_GeometryEngine_union, 4 + 3 * pi / 4, {{6, 2}}},
        {"difference", GK_GeometryEngine_difference, 3 * pi / 4, {{4, 2}}},
    };
    Geometry a = read(circle), b = read(square);
    for (const Overlay& overlay : overlays) {
        Geometry result(overlay.operation(a, b, h));
        ASSERT_NE(result.get(), nullptr) << overlay.name;
        const geokern::GeometryValue& value = geokern::value_of(result.get());
        EXPECT_NEAR(GK_GeometryEngine_area(result, h), overlay.area, 1e-13) << overlay.name;
        EXPECT_EQ(counts(value), overlay.counts) << overlay.name;
        EXPECT_TRUE(exact_node(value, 0, 1)) << overlay.name;
        EXPECT_TRUE(exact_node(value, 1, 0)) << overlay.name;
    }
    EXPECT_TRUE(no_errors());
}

TEST_F(CurveRestoration, ClipKeepsArcsWithTheBoxCrossingsOnTheCircle) {
    Geometry a = read(circle), box = read(R"({"xmin": 0, "ymin": -2, "xmax": 2, "ymax": 2})");
    Geometry result(GK_GeometryEngine_clip(a, box, h));
    ASSERT_NE(result.get(), nullptr);
    const geokern::GeometryValue& value = geokern::value_of(result.get());
    EXPECT_NEAR(GK_GeometryEngine_area(result, h), pi / 2, 1e-14);
    EXPECT_EQ(counts(value), (std::vector<std::pair<size_t, size_t>>{{3, 2}}));
    EXPECT_TRUE(exact_node(value, 0, 1));
    EXPECT_TRUE(exact_node(value, 0, -1));
}

TEST_F(CurveRestoration, HullAndBoundaryOfACircleAreItsArcs) {
    Geometry a = read(circle);
    Geometry hull(GK_GeometryEngine_convexHull(a, h));
    ASSERT_NE(hull.get(), nullptr);
    EXPECT_NEAR(GK_GeometryEngine_area(hull, h), pi, 1e-12);
    EXPECT_EQ(counts(geokern::value_of(hull.get())), (std::vector<std::pair<size_t, size_t>>{{2, 2}}));
    Geometry boundary(GK_GeometryEngine_boundary(a, h));
    ASSERT_NE(boundary.get(), nullptr);
    EXPECT_NEAR(GK_GeometryEngine_length(boundary, h), 2 * pi, 1e-13);
    EXPECT_EQ(counts(geokern::value_of(boundary.get())), (std::vector<std::pair<size_t, size_t>>{{2, 2}}));
}

}  // namespace
