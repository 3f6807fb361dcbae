// Curves that coincide are one curve: arcs of one circle (or ellipse), and one Bezier curve, from
// whichever inputs and running either way, relate and overlay as coincident straight segments do.
// Expected values are closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "geometry/geometry_value.hpp"
#include "handle.hpp"
#include "json_test_support.hpp"

namespace {

using geometry_test::Geometry;
using Predicate = GK_Bool (*)(GK_GeometryHandle, GK_GeometryHandle, const GK_ErrorHandler*);
using Binary = GK_GeometryHandle (*)(GK_GeometryHandle, GK_GeometryHandle, const GK_ErrorHandler*);

constexpr double pi = std::numbers::pi;

// The shapes of the table: a half circle, a quarter of it, the half run the other way, the full circle
// as a polygon, the upper half disk, and the cap above the half circle within [-1, 1] x [0, 1].
const char* const half = R"({"curvePaths": [[[1, 0], {"c": [[-1, 0], [0, 1]]}]]})";
const char* const quarter =
    R"({"curvePaths": [[[1, 0], {"c": [[0, 1], [0.70710678118654757, 0.70710678118654757]]}]]})";
const char* const reversed_half = R"({"curvePaths": [[[-1, 0], {"c": [[1, 0], [0, 1]]}]]})";
const char* const circle = R"({"curveRings": [[[1, 0], {"c": [[-1, 0], [0, -1]]}, {"c": [[1, 0], [0, 1]]}]]})";
const char* const half_disk = R"({"curveRings": [[[-1, 0], {"c": [[1, 0], [0, 1]]}, [-1, 0]]]})";
const char* const cap = R"({"curveRings": [[[-1, 0], [-1, 1], [1, 1], [1, 0], {"c": [[-1, 0], [0, 1]]}]]})";
// The half circle as two quarters, the second through (-sqrt(1/2), sqrt(1/2)).
const char* const two_quarters =
    R"({"curvePaths": [[[1, 0], {"c": [[0, 1], [0.70710678118654757, 0.70710678118654757]]},)"
    R"( {"c": [[-1, 0], [-0.70710678118654757, 0.70710678118654757]]}]]})";

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string xy(double x, double y) { return "[" + number(x) + ", " + number(y) + "]"; }

class CoincidentCurves : public json_test::JsonTest {
  protected:
    bool relation(Predicate predicate, const std::string& a, const std::string& b) {
        Geometry ga = read(a), gb = read(b);
        const bool answer = predicate(ga, gb, h);
        EXPECT_TRUE(no_errors()) << a << " / " << b;
        return answer;
    }
    struct Measured {
        double length = 0, area = 0;
        size_t parts = 0;
    };
    Measured overlay(Binary operation, const std::string& a, const std::string& b) {
        Geometry ga = read(a), gb = read(b);
        Geometry result(operation(ga, gb, h));
        Measured measured;
        if (!no_errors() || result.get() == nullptr) return measured;
        measured.length = GK_GeometryEngine_length(result, h);
        measured.area = GK_GeometryEngine_area(result, h);
        measured.parts = geokern::value_of(result.get()).parts.size();
        return measured;
    }
};

TEST_F(CoincidentCurves, RelationsOfTheTable) {
    struct Case {
        const char* name;
        Predicate predicate;
        const char *a, *b;
        bool expected;
    } cases[] = {
        {"half contains quarter", GK_GeometryEngine_contains, half, quarter, true},
        {"quarter within half", GK_GeometryEngine_within, quarter, half, true},
        {"half crosses quarter", GK_GeometryEngine_crosses, half, quarter, false},
        {"half overlaps quarter", GK_GeometryEngine_overlaps, half, quarter, false},
        {"half equals its reverse", GK_GeometryEngine_equals, half, reversed_half, true},
        {"half equals quarter", GK_GeometryEngine_equals, half, quarter, false},
        {"two quarters equal the reversed half", GK_GeometryEngine_equals, two_quarters, reversed_half, true},
        {"half touches circle", GK_GeometryEngine_touches, half, circle, true},
        {"half crosses circle", GK_GeometryEngine_crosses, half, circle, false},
        {"half within circle", GK_GeometryEngine_within, half, circle, false},
        {"half disk touches cap", GK_GeometryEngine_touches, half_disk, cap, true},
        {"half disk overlaps cap", GK_GeometryEngine_overlaps, half_disk, cap, false},
        {"half disk within circle", GK_GeometryEngine_within, half_disk, circle, true},
        {"circle contains half disk", GK_GeometryEngine_contains, circle, half_disk, true},
        {"cap overlaps circle", GK_GeometryEngine_overlaps, cap, circle, false},
        {"cap touches circle", GK_GeometryEngine_touches, cap, circle, true},
    };
    for (const Case& c : cases) EXPECT_EQ(relation(c.predicate, c.a, c.b), c.expected) << c.name;
}

// The same half circle around (0.1, 0.2) read from two texts: through a point, and from its centre.
// The centres computed from them differ in their last bits.
const char* const half_through = R"({"curvePaths": [[[1.1, 0.2], {"c": [[-0.9, 0.2], [0.1, 1.2]]}]]})";
const char* const half_centred =
    R"({"curvePaths": [[[-0.9, 0.2], {"a": [[1.1, 0.2], [0.1, 0.2], false, true]}]]})";
const char* const quarter_centred =
    R"({"curvePaths": [[[0.1, 1.2], {"a": [[1.1, 0.2], [0.1, 0.2], true, true]}]]})";

// Coincident curves are at distance 0, also where chords cut on two centres that differ in their last
// bits would pass each other.
TEST_F(CoincidentCurves, DistanceOfCoincidentArcsIsZero) {
    const std::pair<const char*, const char*> pairs[] = {
        {half, quarter}, {half, reversed_half}, {half, two_quarters}, {half, circle}, {half, cap},
        {half_through, half_centred}, {half_through, quarter_centred}};
    for (const auto& [first, second] : pairs) {
        Geometry a = read(first), b = read(second);
        EXPECT_EQ(GK_GeometryEngine_distance(a, b, h), 0.0) << first << " / " << second;
    }
}

TEST_F(CoincidentCurves, OverlaysOfTheTable) {
    struct Case {
        const char* name;
        Binary operation;
        const char *a, *b;
        double length, area;
        size_t parts;  // polygon results only; lines are counted by their merging, not here
    } cases[] = {
        {"half and quarter", GK_GeometryEngine_intersection, half, quarter, pi / 2, 0, 0},
        {"half less quarter", GK_GeometryEngine_difference, half, quarter, pi / 2, 0, 0},
        {"half or quarter", GK_GeometryEngine_union, half, quarter, pi, 0, 0},
        {"half and itself", GK_GeometryEngine_intersection, half, half, pi, 0, 0},
        {"half or its reverse", GK_GeometryEngine_union, half, reversed_half, pi, 0, 0},
        {"half and circle", GK_GeometryEngine_intersection, half, circle, pi, 0, 0},
        {"half disk and cap", GK_GeometryEngine_intersection, half_disk, cap, 0, 0, 0},
        {"half disk or cap", GK_GeometryEngine_union, half_disk, cap, 6, 2, 1},
        // The arc touches the cap's top edge at (0, 1): two pieces that meet at that point.
        {"cap less circle", GK_GeometryEngine_difference, cap, circle, 4 + pi, 2 - pi / 2, 2},
        {"half disk and circle", GK_GeometryEngine_intersection, half_disk, circle, 2 + pi, pi / 2, 1},
    };
    for (const Case& c : cases) {
        const Measured measured = overlay(c.operation, c.a, c.b);
        EXPECT_NEAR(measured.length, c.length, 1e-12 * c.length) << c.name;
        EXPECT_NEAR(measured.area, c.area, 1e-12 * c.area) << c.name;
        if (c.area > 0 || c.length == 0) {
            EXPECT_EQ(measured.parts, c.parts) << c.name;
        }
    }
}

// Two polygons on either side of one elliptic arc (semi-axes 2 and 1) between the parameter angles
// -pi/3 and pi/3: the elliptic segment, given clockwise, and the rest of the rectangle [1, 3] x
// [-sqrt(3)/2, sqrt(3)/2], which runs along the arc counter-clockwise.
TEST_F(CoincidentCurves, PolygonsSharingAnEllipticArc) {
    const double half_height = std::sqrt(3.0) / 2;
    const std::string below = xy(1, -half_height), above = xy(1, half_height);
    const std::string segment = R"({"curveRings": [[)" + above + R"(, {"a": [)" + below +
                                R"(, [0, 0], true, true, 0, 2, 0.5]}, )" + above + "]]}";
    const std::string rest = R"({"curveRings": [[)" + below + R"(, {"a": [)" + above +
                             R"(, [0, 0], true, false, 0, 2, 0.5]}, )" + xy(3, half_height) + ", " + xy(3, -half_height) + ", " + below +
                             "]]}";
    const double segment_area = 2 * pi / 3 - half_height;  // a b / 2 (t - sin t) with t = 2 pi / 3
    Geometry segment_shape = read(segment);
    EXPECT_NEAR(GK_GeometryEngine_area(segment_shape, h), segment_area, 1e-12);
    EXPECT_TRUE(relation(GK_GeometryEngine_touches, segment, rest));
    EXPECT_FALSE(relation(GK_GeometryEngine_overlaps, segment, rest));
    const Measured shared = overlay(GK_GeometryEngine_intersection, segment, rest);
    EXPECT_EQ(shared.parts, 0u);
    const Measured whole = overlay(GK_GeometryEngine_union, segment, rest);
    EXPECT_NEAR(whole.area, 4 * half_height, 1e-12);
    EXPECT_EQ(whole.parts, 1u);
}

// One Bezier curve in two polylines, once each way, and in a third that goes on straight.
TEST_F(CoincidentCurves, BezierSharedByTwoPolylines) {
    const char* const forward = R"({"curvePaths": [[[0, 0], {"b": [[3, 0], [1, 2], [2, -2]]}]]})";
    const char* const backward = R"({"curvePaths": [[[3, 0], {"b": [[0, 0], [2, -2], [1, 2]]}]]})";
    const char* const longer = R"({"curvePaths": [[[3, 5], [3, 0], {"b": [[0, 0], [2, -2], [1, 2]]}]]})";
    Geometry curve = read(forward);
    const double length = GK_GeometryEngine_length(curve, h);
    EXPECT_TRUE(relation(GK_GeometryEngine_equals, forward, backward));
    EXPECT_FALSE(relation(GK_GeometryEngine_crosses, forward, backward));
    EXPECT_TRUE(relation(GK_GeometryEngine_within, forward, longer));
    EXPECT_NEAR(overlay(GK_GeometryEngine_intersection, forward, backward).length, length, 1e-12 * length);
    EXPECT_NEAR(overlay(GK_GeometryEngine_intersection, forward, longer).length, length, 1e-12 * length);
    EXPECT_NEAR(overlay(GK_GeometryEngine_difference, longer, forward).length, 5, 1e-12);
}

TEST_F(CoincidentCurves, ArcsFromDifferentTextsAreOneArc) {
    const char* const through = half_through;
    const char* const centred = half_centred;
    Geometry a = read(through), b = read(centred);
    const auto& arc_a = std::get<geokern::EllipticArc>(geokern::value_of(a.get()).parts[0]->curves[0].curve);
    const auto& arc_b = std::get<geokern::EllipticArc>(geokern::value_of(b.get()).parts[0]->curves[0].curve);
    ASSERT_TRUE(arc_a.cx != arc_b.cx || arc_a.cy != arc_b.cy || arc_a.semi_major != arc_b.semi_major)
        << "the two texts must give centres that differ in their last bits";
    EXPECT_TRUE(relation(GK_GeometryEngine_equals, through, centred));
    EXPECT_FALSE(relation(GK_GeometryEngine_crosses, through, centred));
    EXPECT_NEAR(overlay(GK_GeometryEngine_intersection, through, centred).length, pi, 1e-12);
    EXPECT_NEAR(overlay(GK_GeometryEngine_union, through, centred).length, pi, 1e-12);
}

// A disk of radius 10 cut at radii 4 and 7 into an inner disk of 4 sectors and two rings of 8: 20
// parcels. Two parcels meet exactly when their radial ranges and their angular ranges share a point
// (every inner sector holds the centre), and then they touch.
struct Parcel {
    int ring, first_sector, sectors;
    std::string json;
};

std::vector<Parcel> parcel_map() {
    const double radii[] = {0, 4, 7, 10};
    const int sectors[] = {4, 8, 8};
    auto at = [](double r, int step, int of) {
        const double angle = 2 * pi * (step % of) / of;  // a full turn is angle 0 again, bit for bit
        return xy(r * std::cos(angle), r * std::sin(angle));
    };
    auto arc = [](const std::string& to, bool clockwise) {
        return std::string(R"({"a": [)") + to + ", [0, 0], true, " + (clockwise ? "true" : "false") + "]}";
    };
    std::vector<Parcel> parcels;
    for (int ring = 0; ring < 3; ++ring) {
        const int count = sectors[ring], per_eighth = 8 / count;
        for (int s = 0; s < count; ++s) {
            const double r0 = radii[ring], r1 = radii[ring + 1];
            const std::string outer0 = at(r1, s, count), outer1 = at(r1, s + 1, count);
            std::string ring_text = "[" + outer1 + ", " + arc(outer0, true);
            if (r0 == 0) {
                ring_text += ", [0, 0], " + outer1;
            } else {
                ring_text += ", " + at(r0, s, count) + ", " + arc(at(r0, s + 1, count), false) + ", " + outer1;
            }
            parcels.push_back(Parcel{ring, s * per_eighth, per_eighth, R"({"curveRings": [)" + ring_text + "]]}"});
        }
    }
    return parcels;
}

bool parcels_meet(const Parcel& a, const Parcel& b) {
    if (std::abs(a.ring - b.ring) > 1) return false;
    if (a.ring == 0 && b.ring == 0) return true;
    // Angular ranges in eighths of a turn, closed, on the circle.
    for (int shift : {-8, 0, 8}) {
        const int lo = b.first_sector + shift, hi = lo + b.sectors;
        if (lo <= a.first_sector + a.sectors && a.first_sector <= hi) return true;
    }
    return false;
}

TEST_F(CoincidentCurves, ParcelMapTouchesAndUnitesIntoTheDisk) {
    const std::vector<Parcel> parcels = parcel_map();
    ASSERT_EQ(parcels.size(), 20u);
    std::vector<Geometry> shapes;
    for (const Parcel& parcel : parcels) shapes.push_back(read(parcel.json));
    double total = 0;
    for (const Geometry& shape : shapes) total += GK_GeometryEngine_area(shape, h);
    EXPECT_NEAR(total, 100 * pi, 1e-12 * 100 * pi);
    for (size_t i = 0; i < parcels.size(); ++i) {
        for (size_t j = i + 1; j < parcels.size(); ++j) {
            const bool meet = parcels_meet(parcels[i], parcels[j]);
            EXPECT_EQ(GK_GeometryEngine_touches(shapes[i], shapes[j], h), meet) << i << " " << j;
            EXPECT_FALSE(GK_GeometryEngine_overlaps(shapes[i], shapes[j], h)) << i << " " << j;
        }
    }
    GK_VectorHandle all = GK_Vector_create(GK_ELEMENT_TYPE_GEOMETRY, h);
    for (const Geometry& shape : shapes) {
        GK_ElementHandle element = GK_Element_fromGeometry(shape, h);
        GK_Vector_add(all, element, h);
        GK_Element_destroy(element, h);
    }
    Geometry united(GK_GeometryEngine_unionCollection(all, h));
    GK_Vector_destroy(all, h);
    ASSERT_TRUE(no_errors());
    EXPECT_NEAR(GK_GeometryEngine_area(united, h), 100 * pi, 1e-12 * 100 * pi);
    EXPECT_EQ(geokern::value_of(united.get()).parts.size(), 1u);
}

}  // namespace
