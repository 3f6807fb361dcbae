#include "runtime/convert/column_conversion.hpp"

#include <array>
#include <utility>

#include "runtime/convert/segment_conversion.hpp"
#include "runtime/error_capture.hpp"
#include "runtime/parts.hpp"

namespace velmor::runtime::convert {
namespace {

const double* column_from(std::span<const double> column, std::size_t first) {
    return column.data() + first;
}

const double* optional_column_from(const std::optional<std::span<const double>>& column, std::size_t first) {
    return column ? column_from(*column, first) : nullptr;
}

struct ColumnSizes {
    std::vector<int64_t> points, curves;
};

// Most geometries have few parts: one call with room for them, a second only when there are more.
ColumnSizes column_sizes(const BulkFunctions& bulk, GK_GeometryHandle geometry) {
    constexpr int64_t first_room = 16;
    ColumnSizes sizes{std::vector<int64_t>(first_room), std::vector<int64_t>(first_room)};
    const int64_t count = invoke_or_fail("GK_Geometry_getPartColumnSizes", bulk.Geometry_getPartColumnSizes,
                                         geometry, sizes.points.data(), sizes.curves.data(), first_room);
    sizes.points.resize(static_cast<std::size_t>(count));
    sizes.curves.resize(static_cast<std::size_t>(count));
    if (count > first_room)
        invoke_or_fail("GK_Geometry_getPartColumnSizes", bulk.Geometry_getPartColumnSizes, geometry,
                       sizes.points.data(), sizes.curves.data(), count);
    return sizes;
}

PartColumns read_part(const BulkFunctions& bulk, GK_GeometryHandle geometry, int64_t index, int64_t points,
                      int64_t curves, core::Dims dims) {
    PartColumns columns{core::Part(dims), std::vector<int64_t>(static_cast<std::size_t>(curves))};
    columns.vertices =
        core::Part::filled(core::has_z(dims), core::has_m(dims), static_cast<std::size_t>(points),
                           [&](double* xs, double* ys, double* zs, double* ms) {
                               invoke_or_fail("GK_Geometry_readPartColumns", bulk.Geometry_readPartColumns,
                                              geometry, index, xs, ys, zs, ms, columns.curve_segments.data());
                           });
    return columns;
}

core::Result<core::CurveData> curve_of_segment(const ImmutablePart& part, int64_t index) {
    auto segment = segment_at(part, index);
    if (!segment) return core::fail(to_native_error(segment.error()));
    return curve_data_from_segment(segment->get());
}

}  // namespace

void add_columns(const BulkFunctions& bulk, const MutablePart& target, const core::Part& part,
                 std::size_t first, std::size_t count) {
    invoke_or_fail("GK_MutablePart_addPointColumns", bulk.MutablePart_addPointColumns, target.get(),
                   static_cast<int64_t>(count), column_from(part.xs(), first), column_from(part.ys(), first),
                   optional_column_from(part.zs(), first), optional_column_from(part.ms(), first));
}

void add_columns(const BulkFunctions& bulk, const MutablePointCollection& target, const core::Part& points) {
    invoke_or_fail("GK_MutablePointCollection_addPointColumns", bulk.MutablePointCollection_addPointColumns,
                   target.get(), static_cast<int64_t>(points.size()), column_from(points.xs(), 0),
                   column_from(points.ys(), 0), optional_column_from(points.zs(), 0),
                   optional_column_from(points.ms(), 0));
}

std::vector<PartColumns> read_columns(const BulkFunctions& bulk, GK_GeometryHandle geometry,
                                      core::Dims dims) {
    const ColumnSizes sizes = column_sizes(bulk, geometry);
    std::vector<PartColumns> parts;
    parts.reserve(sizes.points.size());
    for (std::size_t i = 0; i < sizes.points.size(); ++i)
        parts.push_back(
            read_part(bulk, geometry, static_cast<int64_t>(i), sizes.points[i], sizes.curves[i], dims));
    return parts;
}

// Segment s runs from point s to point s + 1, or back to point 0 when it closes a ring.
core::Result<core::CurvePart> curve_part_from_columns(PartColumns columns, const ImmutablePart& runtime_part,
                                                      bool ring) {
    const std::size_t count = columns.vertices.size();
    std::optional<core::CurveData> closing;
    std::vector<std::pair<std::size_t, core::CurveData>> curves;
    curves.reserve(columns.curve_segments.size());
    for (const int64_t segment : columns.curve_segments) {
        VELMOR_TRY_ASSIGN(core::CurveData curve, curve_of_segment(runtime_part, segment));
        const auto end = static_cast<std::size_t>(segment) + 1;
        if (ring && end == count) {
            closing = std::move(curve);
        } else {
            curves.emplace_back(end, std::move(curve));
        }
    }
    if (closing && !core::is_linear(*closing)) columns.vertices.push(*columns.vertices.get(0));
    core::CurvePart part(std::move(columns.vertices));
    for (const auto& [index, curve] : curves) VELMOR_TRY(part.set_curve(index, curve));
    if (closing && !core::is_linear(*closing)) VELMOR_TRY(part.set_curve(count, *closing));
    return part;
}

}  // namespace velmor::runtime::convert
