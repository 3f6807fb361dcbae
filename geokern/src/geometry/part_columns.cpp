// The bulk road: whole columns of coordinates in and out of parts, one call per part (see GK_BULK_FUNCTIONS
// in geokern.h). Parts keep their points column-wise already, so both ways are plain copies.
#include <algorithm>
#include <span>
#include <string>

#include "failure.hpp"
#include "geometry/containers.hpp"
#include "geometry/part_editing.hpp"
#include "report.hpp"

using namespace geokern;

namespace {

void check_count(int64_t count, const void* xs, const void* ys) {
    if (count < 0) fail(GK_ERROR_INVALID_ARGUMENT, "negative point count.", std::to_string(count));
    if (count > 0 && (xs == nullptr || ys == nullptr))
        fail(GK_ERROR_INVALID_ARGUMENT, "missing x or y column.");
}

// Appends one column: the given values, or NaN for points without that attribute.
void append_column(std::vector<double>& column, const double* values, std::size_t count) {
    if (values != nullptr) {
        column.insert(column.end(), values, values + count);
    } else {
        column.resize(column.size() + count, nan_value);
    }
}

// What `count` add_point calls would leave: the part gains z or m when the points have it, and a part
// with z or m stores NaN for points without.
void append_columns(PartValue& part, int64_t count, const double* xs, const double* ys, const double* zs,
                    const double* ms) {
    check_count(count, xs, ys);
    if (count == 0) return;
    widen(part, zs != nullptr, ms != nullptr);
    const auto n = static_cast<std::size_t>(count);
    append_column(part.xs, xs, n);
    append_column(part.ys, ys, n);
    if (part.has_z) append_column(part.zs, zs, n);
    if (part.has_m) append_column(part.ms, ms, n);
}

// The parts a geometry is read by: the parts of a polyline or polygon, the points of a multipoint.
std::span<const std::shared_ptr<const PartValue>> column_parts(const GeometryValue& geometry) {
    switch (geometry.type) {
        case geometry_type_polyline:
        case geometry_type_polygon:
            return geometry.parts;
        case geometry_type_multipoint:
            return {&geometry.points, 1};
        default:
            fail(GK_ERROR_TYPE_MISMATCH, "geometry has no parts.",
                 std::string("a ") + geometry_type_name(geometry.type) + " has no parts to read by columns.");
    }
}

void copy_column(const std::vector<double>& column, bool present, std::size_t count, double* target) {
    if (target == nullptr) return;
    if (present) {
        std::copy_n(column.data(), count, target);
    } else {
        std::fill_n(target, count, nan_value);
    }
}

}  // namespace

void GK_MutablePart_addPointColumns(GK_MutablePartHandle part, int64_t count, const double* xs,
                                    const double* ys, const double* zs, const double* ms, GK_EH) {
    guarded<void>(handler, [&] { append_columns(value_of(part).part, count, xs, ys, zs, ms); });
}

void GK_MutablePointCollection_addPointColumns(GK_MutablePointCollectionHandle collection, int64_t count,
                                               const double* xs, const double* ys, const double* zs,
                                               const double* ms, GK_EH) {
    guarded<void>(handler, [&] { append_columns(value_of(collection).points, count, xs, ys, zs, ms); });
}

int64_t GK_Geometry_getPartColumnSizes(GK_GeometryHandle geometry, int64_t* point_counts,
                                       int64_t* curve_counts, int64_t capacity, GK_EH) {
    return guarded<int64_t>(handler, [&] {
        const auto parts = column_parts(value_of(geometry));
        const auto room = static_cast<std::size_t>(std::max<int64_t>(capacity, 0));
        for (std::size_t i = 0; i < std::min(room, parts.size()); ++i) {
            if (point_counts != nullptr) point_counts[i] = parts[i]->point_count();
            if (curve_counts != nullptr) curve_counts[i] = static_cast<int64_t>(parts[i]->curves.size());
        }
        return static_cast<int64_t>(parts.size());
    });
}

void GK_Geometry_readPartColumns(GK_GeometryHandle geometry, int64_t part_index, double* xs, double* ys,
                                 double* zs, double* ms, int64_t* curve_segments, GK_EH) {
    guarded<void>(handler, [&] {
        const auto parts = column_parts(value_of(geometry));
        check_collection_index(part_index, parts.size(), "part");
        const PartValue& part = *parts[static_cast<std::size_t>(part_index)];
        const auto count = static_cast<std::size_t>(part.point_count());
        copy_column(part.xs, true, count, xs);
        copy_column(part.ys, true, count, ys);
        copy_column(part.zs, part.has_z, count, zs);
        copy_column(part.ms, part.has_m, count, ms);
        if (curve_segments == nullptr) return;
        for (const CurveEntry& entry : part.curves) *curve_segments++ = entry.segment;
    });
}
