// The per-thread cache of GEOS forms: a geometry handed to the engine again as a fresh value with the
// same content finds its form (converted and prepared once), a value that differs in any number gets a
// form of its own, the cache stays within its bounds, and a thread's forms go with it. Each test runs
// in a thread of its own, so that it starts from an empty cache and the count of live forms is its own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <thread>

#include "engine/geos_cache.hpp"
#include "geometry_fixture.hpp"

using namespace geokern;
using namespace geokern::engine;
using geometry_test::Geometry;

namespace {

// A regular polygon of `count` vertices around (cx, 0) with radius `radius`, z 0.
std::shared_ptr<PartValue> circle_ring(int count, double cx = 0.0, double radius = 10.0) {
    auto ring = std::make_shared<PartValue>();
    ring->closed = true;
    ring->has_z = true;
    for (int k = 0; k < count; ++k) {
        const double angle = 2 * std::numbers::pi * k / count;
        ring->xs.push_back(cx + radius * std::cos(angle));
        ring->ys.push_back(radius * std::sin(angle));
        ring->zs.push_back(0.0);
    }
    return ring;
}

// A polygon of its own parts, as every conversion into the engine makes it: equal content, new value.
GeometryValue polygon_of(const PartValue& ring) {
    GeometryValue polygon;
    polygon.type = geometry_type_polygon;
    polygon.has_z = true;
    polygon.parts.push_back(std::make_shared<const PartValue>(ring));
    return polygon;
}

void in_new_thread(const std::function<void()>& test) { std::thread(test).join(); }

class FormCacheTest : public geometry_test::GeometryTest {
  protected:
    bool relation(GK_Bool (*predicate)(GK_GeometryHandle, GK_GeometryHandle, const GK_ErrorHandler*),
                  const PartValue& ring, double x, double y) {
        Geometry polygon(new_geometry(polygon_of(ring)));
        Geometry point = this->point(x, y);
        const bool answer = predicate(polygon, point, eh()) != 0;
        expect_no_error();
        return answer;
    }
};

TEST_F(FormCacheTest, ContainsLoopConvertsAndPreparesThePolygonOnce) {
    const auto ring = circle_ring(1000);
    in_new_thread([&] {
        const int64_t before = live_geos_forms();
        const auto first = geos_form(polygon_of(*ring));
        for (int i = 0; i < 400; ++i) {
            // Inside below the radius of the polygon's inscribed circle, outside beyond its vertices.
            const double radius = i % 2 == 0 ? 9.9 : 10.1, angle = 0.0157 * i;
            const bool inside = relation(GK_GeometryEngine_contains, *ring, radius * std::cos(angle), radius * std::sin(angle));
            ASSERT_EQ(inside, i % 2 == 0) << "point " << i;
        }
        EXPECT_EQ(live_geos_forms(), before + 1);
        EXPECT_EQ(geos_form(polygon_of(*ring)), first);
    });
}

TEST_F(FormCacheTest, AnyChangedNumberGetsAFormOfItsOwn) {
    const auto ring = circle_ring(1000);
    struct Change {
        const char* what;
        std::function<void(PartValue&)> apply;
        bool moves_vertex_1;
    };
    const Change changes[] = {
        {"x of a vertex between samples, by its last bit", [](PartValue& p) { p.xs[1] = std::nextafter(p.xs[1], 100.0); }, true},
        {"y of a vertex between samples, by its last bit", [](PartValue& p) { p.ys[1] = std::nextafter(p.ys[1], 100.0); }, true},
        {"z, which no sample reads", [](PartValue& p) { p.zs[500] = 1.0; }, false},
        {"the last vertex", [](PartValue& p) { p.xs[999] = std::nextafter(p.xs[999], -100.0); }, false},
    };
    in_new_thread([&] {
        const auto original = geos_form(polygon_of(*ring));
        // The polygon's own vertex lies on its boundary: the original touches it.
        EXPECT_TRUE(relation(GK_GeometryEngine_touches, *ring, ring->xs[1], ring->ys[1]));
        for (const Change& change : changes) {
            PartValue changed = *ring;
            change.apply(changed);
            EXPECT_NE(geos_form(polygon_of(changed)), original) << change.what;
            // Off the moved edges by the change alone (their cross product with it is not zero): no longer touching.
            if (change.moves_vertex_1) {
                EXPECT_FALSE(relation(GK_GeometryEngine_touches, changed, ring->xs[1], ring->ys[1])) << change.what;
            }
            EXPECT_EQ(geos_form(polygon_of(*ring)), original) << change.what;
        }
    });
}

TEST_F(FormCacheTest, AFullCacheLetsTheLeastRecentlyUsedFormGo) {
    in_new_thread([&] {
        const int64_t before = live_geos_forms();
        // By count: 16 forms.
        for (int i = 0; i < 20; ++i) geos_form(polygon_of(*circle_ring(10, 100.0 * i)));
        EXPECT_EQ(live_geos_forms(), before + 16);
        const auto newest = geos_form(polygon_of(*circle_ring(10, 100.0 * 19)));
        EXPECT_EQ(live_geos_forms(), before + 16);
        geos_form(polygon_of(*circle_ring(10, 0.0)));
        EXPECT_EQ(live_geos_forms(), before + 16);
        EXPECT_EQ(geos_form(polygon_of(*circle_ring(10, 100.0 * 19))), newest);
    });
    in_new_thread([&] {
        const int64_t before = live_geos_forms();
        // By memory: two forms of 100,000 vertices fit in 64 MiB, not three, and one of 300,000 is not kept.
        for (int i = 0; i < 3; ++i) geos_form(polygon_of(*circle_ring(100'000, 100.0 * i)));
        EXPECT_EQ(live_geos_forms(), before + 2);
        geos_form(polygon_of(*circle_ring(300'000)));
        EXPECT_EQ(live_geos_forms(), before + 2);
    });
}

TEST_F(FormCacheTest, AThreadsFormsEndWithIt) {
    const int64_t before = live_geos_forms();
    in_new_thread([&] {
        for (int i = 0; i < 5; ++i) geos_form(polygon_of(*circle_ring(100, 100.0 * i)))->prepare();
        EXPECT_EQ(live_geos_forms(), before + 5);
    });
    EXPECT_EQ(live_geos_forms(), before);
}

}  // namespace
