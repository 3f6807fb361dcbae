#include "engine/computable_range.hpp"

#include <cmath>

#include "engine/engine_inputs.hpp"

namespace geokern::engine {

void require_computable_range(const GeometryValue& geometry, const std::string& which) {
    const bool nan_allowed = geometry.type == geometry_type_point || geometry.type == geometry_type_multipoint;
    auto check = [&](double value) {
        if (std::isnan(value)) {
            if (!nan_allowed) refuse(which + " has a coordinate that is not a number.");
        } else if (std::isinf(value)) {
            refuse(which + " has a coordinate that is not finite.");
        } else if (std::fabs(value) > largest_coordinate) {
            refuse(which + " has a coordinate beyond 1e150 in size, out of the range this operation computes in.");
        }
    };
    auto check_part = [&](const PartValue& part) {
        for (double x : part.xs) check(x);
        for (double y : part.ys) check(y);
    };
    if (geometry.type == geometry_type_point) {
        check(geometry.point.x);
        check(geometry.point.y);
    } else if (geometry.type == geometry_type_multipoint) {
        check_part(*geometry.points);
    } else if (geometry.type == geometry_type_envelope) {
        for (double bound : {geometry.envelope.xmin, geometry.envelope.ymin, geometry.envelope.xmax,
                             geometry.envelope.ymax})
            check(bound);
    } else {
        for (const auto& part : geometry.parts) check_part(*part);
    }
    // Curves may bulge far beyond their end points.
    if (has_curves(geometry)) {
        const EnvelopeData extent = extent_of(geometry);
        for (double bound : {extent.xmin, extent.xmax, extent.ymin, extent.ymax}) check(bound);
    }
}

}  // namespace geokern::engine
