#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/curve_part.hpp"
#include "core/dims.hpp"
#include "core/part.hpp"
#include "core/result.hpp"
#include "runtime/function_table.hpp"
#include "runtime/owned.hpp"

namespace velmor::runtime::convert {

// The bulk road between native parts and runtime geometries: whole columns per runtime call instead of
// one call per vertex. Each function gives exactly what the per-vertex road gives; callers take this
// road when `bulk_road()` is not null. Runtime errors are broken contracts (internal failures).

// The bulk functions of the loaded runtime core; null when it has none or GEOMETRY_LIB_NO_BULK is set.
inline const BulkFunctions* bulk_road() {
    return functions().bulk;
}

// Appends vertices first .. first + count - 1 of `part` to a runtime part, joined by straight lines.
void add_columns(const BulkFunctions& bulk, const MutablePart& target, const core::Part& part,
                 std::size_t first, std::size_t count);
// Appends every vertex of `points` to a runtime point collection.
void add_columns(const BulkFunctions& bulk, const MutablePointCollection& target, const core::Part& points);

// One part of a runtime geometry as read by columns: its vertices, and the indices of its curved
// segments, ascending.
struct PartColumns {
    core::Part vertices;
    std::vector<int64_t> curve_segments;
};

// Every part of a runtime polyline or polygon, or the points of a multipoint as one part, in order.
std::vector<PartColumns> read_columns(const BulkFunctions& bulk, GK_GeometryHandle geometry, core::Dims dims);

// A curve part of read columns; `runtime_part` is the same part, asked only for its curved segments.
// A ring's curved closing segment becomes a repeated first vertex carrying it, as on the other road.
core::Result<core::CurvePart> curve_part_from_columns(PartColumns columns, const ImmutablePart& runtime_part,
                                                      bool ring);

}  // namespace velmor::runtime::convert
