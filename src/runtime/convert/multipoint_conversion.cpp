#include "runtime/convert/multipoint_conversion.hpp"

#include "core/lock_messages.hpp"
#include "runtime/builders.hpp"
#include "runtime/convert/column_conversion.hpp"
#include "runtime/convert/geometry_spatial_reference.hpp"
#include "runtime/convert/part_conversion.hpp"
#include "runtime/geometry.hpp"

namespace velmor::runtime::convert {
namespace {

core::Part points_from_runtime(GK_GeometryHandle multipoint, core::Dims dims) {
    if (const BulkFunctions* bulk = bulk_road())
        return std::move(read_columns(*bulk, multipoint, dims)[0].vertices);
    return part_from_points(runtime::points(multipoint), dims);
}

void write_points(const MutablePointCollection& target, const core::Part& points) {
    if (const BulkFunctions* bulk = bulk_road()) return add_columns(*bulk, target, points);
    for (std::size_t i = 0; i < points.size(); ++i) add_vertex(target, *points.get(i));
}

}  // namespace

core::Result<Multipoint> multipoint_to_runtime(const core::Multipoint& multipoint) {
    VELMOR_TRY_ASSIGN(const std::optional<SpatialReference> spatial_reference,
                      runtime_spatial_reference(multipoint.spatial_reference()));
    // The points are read under their lock without a copy; a failure releases it unpoisoned.
    auto built = core::read_without_poisoning(
        multipoint.points().lock(core::lock_messages::kAny), [&](const core::Part& points) {
            return assemble_multipoint(
                argument(spatial_reference),
                [&](const MutablePointCollection& target) { write_points(target, points); });
        });
    if (!built) return core::fail(to_native_error(built.error()));
    return std::move(*built);
}

core::Multipoint multipoint_from_runtime(const Multipoint& runtime) {
    const core::Dims dims = core::dims_from_flags(has_z(runtime.get()), has_m(runtime.get()));
    core::Part points = points_from_runtime(runtime.get(), dims);
    return core::Multipoint(core::SharedPart(std::move(points)), native_spatial_reference(runtime.get()));
}

}  // namespace velmor::runtime::convert
