// The bulk road: columns in give the part that adding the points one by one gives, and columns out are the
// part's own numbers and curved segments.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/containers.hpp"
#include "geometry_fixture.hpp"

namespace geometry_test {
namespace {

constexpr double nan = geokern::nan_value;

bool same_column(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!geokern::same_number(a[i], b[i]) || std::signbit(a[i]) != std::signbit(b[i])) return false;
    }
    return true;
}

void expect_same_part(const geokern::PartValue& a, const geokern::PartValue& b) {
    EXPECT_EQ(a.has_z, b.has_z);
    EXPECT_EQ(a.has_m, b.has_m);
    EXPECT_TRUE(same_column(a.xs, b.xs) && same_column(a.ys, b.ys));
    EXPECT_TRUE(same_column(a.zs, b.zs) && same_column(a.ms, b.ms));
    EXPECT_TRUE(a.curves.empty() && b.curves.empty());
}

struct Columns {
    std::vector<double> xs, ys, zs, ms;
};

class PartColumnsTest : public GeometryTest {
  protected:
    // The points of the columns one by one, each point made with exactly the attributes asked.
    template <class Target>
    void add_one_by_one(Target target, void (*add)(Target, GK_GeometryHandle, const GK_ErrorHandler*),
                        const Columns& c, const double* zs, const double* ms) {
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const double x = c.xs[i], y = c.ys[i];
            Geometry point(zs && ms ? GK_Point_createWithZM(x, y, zs[i], ms[i], eh())
                           : zs     ? GK_Point_createWithXYZ(x, y, zs[i], eh())
                           : ms     ? GK_Point_createWithM(x, y, ms[i], eh())
                                    : GK_Point_createWithXY(x, y, eh()));
            add(target, point, eh());
        }
    }
};

TEST_F(PartColumnsTest, ColumnsGiveThePartThatPointsOneByOneGive) {
    const Columns c{
        {0.0, -0.0, nan, 1e300}, {1.0, 2.0, 3.0, nan}, {5.0, nan, -0.0, 7.0}, {nan, 8.0, 9.0, -1.0}};
    for (const double* z : {static_cast<const double*>(nullptr), c.zs.data()}) {
        for (const double* m : {static_cast<const double*>(nullptr), c.ms.data()}) {
            // The parts already hold a plain point, so the columns widen them where they have z or m.
            MutablePart by_columns(GK_MutablePart_createWithSpatialReference(nullptr, eh()));
            MutablePart by_points(GK_MutablePart_createWithSpatialReference(nullptr, eh()));
            GK_MutablePart_addPointXY(by_columns, 9.0, 9.0, eh());
            GK_MutablePart_addPointXY(by_points, 9.0, 9.0, eh());
            GK_MutablePart_addPointColumns(by_columns, 4, c.xs.data(), c.ys.data(), z, m, eh());
            add_one_by_one(by_points.get(), GK_MutablePart_addPoint, c, z, m);
            expect_same_part(geokern::value_of(by_columns.get()).part,
                             geokern::value_of(by_points.get()).part);

            PointCollection points_by_columns(
                GK_MutablePointCollection_createWithSpatialReference(nullptr, eh()));
            PointCollection points_one_by_one(
                GK_MutablePointCollection_createWithSpatialReference(nullptr, eh()));
            GK_MutablePointCollection_addPointColumns(points_by_columns, 4, c.xs.data(), c.ys.data(), z, m,
                                                      eh());
            add_one_by_one(points_one_by_one.get(), GK_MutablePointCollection_addPoint, c, z, m);
            expect_same_part(geokern::value_of(points_by_columns.get()).points,
                             geokern::value_of(points_one_by_one.get()).points);
        }
    }
    expect_no_error();
}

TEST_F(PartColumnsTest, ColumnsOutAreThePartsNumbersAndCurvedSegments) {
    // Ring 0 drops its repeated closing vertex; its Bezier runs from point 2 to point 3.
    Geometry polygon(GK_Geometry_fromJSON(
        R"({"hasZ": true, "curveRings": [[[0, 0, 1], [0, 6, 2], [4, 6, 3], {"b": [[8, 6, 4], [5, 8], [7, 8]]},)"
        R"( [8, 0, 5], [0, 0, 1]]], "rings": [[[20, 20, 6], [20, 24, 7], [24, 24, 8], [20, 20, 6]]]})",
        eh()));
    ASSERT_NE(polygon.get(), nullptr);
    int64_t points[1] = {-1}, curves[1] = {-1};
    ASSERT_EQ(GK_Geometry_getPartColumnSizes(polygon, points, curves, 1, eh()), 2);
    EXPECT_EQ(points[0], 5);
    EXPECT_EQ(curves[0], 1);
    std::vector<double> xs(5), ys(5), zs(5), ms(5);
    int64_t curved = -1;
    GK_Geometry_readPartColumns(polygon, 0, xs.data(), ys.data(), zs.data(), ms.data(), &curved, eh());
    EXPECT_EQ(xs, (std::vector<double>{0, 0, 4, 8, 8}));
    EXPECT_EQ(ys, (std::vector<double>{0, 6, 6, 6, 0}));
    EXPECT_EQ(zs, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(std::ranges::all_of(ms, [](double m) { return std::isnan(m); }));
    EXPECT_EQ(curved, 2);
    expect_no_error();

    GK_Geometry_readPartColumns(polygon, 2, xs.data(), ys.data(), nullptr, nullptr, nullptr, eh());
    Geometry point = this->point(1, 2);
    EXPECT_EQ(GK_Geometry_getPartColumnSizes(point, nullptr, nullptr, 0, eh()), 0);
    MutablePart part(GK_MutablePart_createWithSpatialReference(nullptr, eh()));
    GK_MutablePart_addPointColumns(part, -1, xs.data(), ys.data(), nullptr, nullptr, eh());
    GK_MutablePart_addPointColumns(part, 2, nullptr, ys.data(), nullptr, nullptr, eh());
    EXPECT_EQ(take_errors(), (std::vector<int32_t>{GK_ERROR_OUT_OF_RANGE, GK_ERROR_TYPE_MISMATCH,
                                                   GK_ERROR_INVALID_ARGUMENT, GK_ERROR_INVALID_ARGUMENT}));
    EXPECT_TRUE(geokern::value_of(part.get()).part.empty());
}

}  // namespace
}  // namespace geometry_test
