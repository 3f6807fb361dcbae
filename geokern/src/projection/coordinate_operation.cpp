#include "projection/coordinate_operation.hpp"

#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <string>

#include "engine/number_text.hpp"
#include "failure.hpp"
#include "worker_pool.hpp"

namespace geokern {

namespace {

// A loop that alternates between a few pairs of systems stays within this many chains.
constexpr size_t cached_chains = 8;

// Points per run of work on the worker pool when one geometry is projected.
constexpr size_t projection_grain = 16384;

// The operations a thread builds live in its own PROJ context, so running them needs no lock. The
// chains are released before the context that made them.
struct ThreadChains {
    OwnProjContext context;
    std::list<OperationChain> chains;
};

SharedPj visual_order(PJ_CONTEXT* context, const SharedPj& operation, const std::string& what) {
    return require_pj(proj_normalize_for_visualization(context, operation.get()), what);
}

SharedPj between_systems(PJ_CONTEXT* context, const PJ* source, const PJ* target) {
    const char* const options[] = {"ALLOW_BALLPARK=YES", nullptr};
    SharedPj operation = require_pj(proj_create_crs_to_crs_from_pj(context, source, target, nullptr, options),
                                    "no operation between the two systems");
    return visual_order(context, operation, "the operation between the two systems");
}

SharedPj source_of(PJ_CONTEXT* context, const TransformationStep& step) {
    return require_pj(proj_get_source_crs(context, step.operation.get()), "the system of a transformation step");
}

SharedPj target_of(PJ_CONTEXT* context, const TransformationStep& step) {
    return require_pj(proj_get_target_crs(context, step.operation.get()), "the system of a transformation step");
}

bool same_datum(PJ_CONTEXT* context, const PJ* a, const PJ* b) {
    SharedPj datum_a = share_pj(proj_crs_get_datum_forced(context, a));
    SharedPj datum_b = share_pj(proj_crs_get_datum_forced(context, b));
    return datum_a && datum_b &&
           proj_is_equivalent_to_with_ctx(context, datum_a.get(), datum_b.get(), PJ_COMP_EQUIVALENT) != 0;
}

// The transformation in the direction from the source's datum: inverted when only its output fits.
TransformationPointer oriented(PJ_CONTEXT* context, const SpatialReferenceValue& source,
                               const TransformationPointer& transformation) {
    SharedPj first_source = source_of(context, *transformation->steps.front());
    if (same_datum(context, source.horizontal.get(), first_source.get())) return transformation;
    SharedPj last_target = target_of(context, *transformation->steps.back());
    if (same_datum(context, source.horizontal.get(), last_target.get())) return inverse_transformation(*transformation);
    return transformation;
}

OperationChain chain_through(PJ_CONTEXT* context, const SpatialReferenceValue& source,
                             const SpatialReferenceValue& target, const DatumTransformationValue& transformation) {
    OperationChain chain;
    const PJ* system = source.crs.get();
    SharedPj held;
    for (const StepPointer& step : transformation.steps) {
        SharedPj step_source = source_of(context, *step);
        chain.operations.push_back(between_systems(context, system, step_source.get()));
        chain.operations.push_back(visual_order(context, step->operation, "a transformation step"));
        held = target_of(context, *step);
        system = held.get();
    }
    chain.operations.push_back(between_systems(context, system, target.crs.get()));
    return chain;
}

// The shared systems and transformations are read under the lock; what is built belongs to `context`.
OperationChain build_chain(ThreadChains& own, const SpatialReferencePointer& source,
                           const SpatialReferencePointer& target, const TransformationPointer& transformation) {
    ProjLock lock;
    PJ_CONTEXT* context = own.context.get();
    OperationChain chain;
    if (!transformation || transformation->steps.empty()) {
        chain.operations = {between_systems(context, source->crs.get(), target->crs.get())};
    } else {
        chain = chain_through(context, *source, *target, *oriented(context, *source, transformation));
    }
    chain.domain = ProjectionDomain(context, *source, *target);
    chain.source = source;
    chain.target = target;
    chain.transformation = transformation;
    return chain;
}

ThreadChains& thread_chains() {
    thread_local ThreadChains chains;
    return chains;
}

[[noreturn]] void unprojectable(size_t index, double x, double y) {
    fail(GK_ERROR_INVALID_ARGUMENT, "invalid argument.",
         "point " + std::to_string(index) + " (" + engine::number_text(x) + ", " + engine::number_text(y) +
             ") cannot be projected into the output spatial reference.");
}

bool finite_xy(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

void run_operation(const SharedPj& operation, PJ_DIRECTION direction, double* xs, double* ys, double* zs,
                   size_t count) {
    proj_errno_reset(operation.get());
    proj_trans_generic(operation.get(), direction, xs, sizeof(double), count, ys, sizeof(double), count, zs,
                       zs != nullptr ? sizeof(double) : 0, zs != nullptr ? count : 0, nullptr, 0, 0);
}

// The chain's operations belong to the calling thread's own context: no lock.
void run_chain(const OperationChain& chain, double* xs, double* ys, double* zs, size_t count) {
    for (const SharedPj& operation : chain.operations) run_operation(operation, PJ_FWD, xs, ys, zs, count);
}

void run_chain_back(const OperationChain& chain, double* xs, double* ys, double* zs, size_t count) {
    for (auto operation = chain.operations.rbegin(); operation != chain.operations.rend(); ++operation) {
        run_operation(*operation, PJ_INV, xs, ys, zs, count);
    }
}

// The points that were projected but lie outside the domain's box of trust.
struct Distrusted {
    std::vector<size_t> indices;
    std::vector<double> xs, ys, zs;  // their images, then mapped back
};

// The index of the first point of the projection from (input_x, input_y) to (xs, ys, zs) that the
// domain refuses (see projection_domain.hpp), if any. Points whose image is not finite are left to the
// caller.
std::optional<size_t> first_refused(const OperationChain& chain, const double* input_x, const double* input_y,
                                    const double* xs, const double* ys, const double* zs, size_t count) {
    const ProjectionDomain& domain = chain.domain;
    Distrusted distrusted;
    for (size_t i = 0; i < count; ++i) {
        if (!finite_xy(xs[i], ys[i]) || domain.trusts(input_x[i], input_y[i])) continue;
        if (!domain.source_valid(input_y[i]) || !domain.image_valid(xs[i], ys[i])) return i;
        distrusted.indices.push_back(i);
        distrusted.xs.push_back(xs[i]);
        distrusted.ys.push_back(ys[i]);
        if (zs != nullptr) distrusted.zs.push_back(zs[i]);
    }
    if (distrusted.indices.empty()) return std::nullopt;
    run_chain_back(chain, distrusted.xs.data(), distrusted.ys.data(), zs != nullptr ? distrusted.zs.data() : nullptr,
                   distrusted.indices.size());
    for (size_t k = 0; k < distrusted.indices.size(); ++k) {
        const size_t i = distrusted.indices[k];
        if (!domain.maps_back(input_x[i], input_y[i], distrusted.xs[k], distrusted.ys[k])) return i;
    }
    return std::nullopt;
}

}  // namespace

const OperationChain& operation_between(const SpatialReferencePointer& source, const SpatialReferencePointer& target,
                                        const TransformationPointer& transformation) {
    ThreadChains& own = thread_chains();
    std::list<OperationChain>& chains = own.chains;
    for (auto entry = chains.begin(); entry != chains.end(); ++entry) {
        if (entry->source == source && entry->target == target && entry->transformation == transformation) {
            chains.splice(chains.begin(), chains, entry);
            return chains.front();
        }
    }
    chains.push_front(build_chain(own, source, target, transformation));
    if (chains.size() > cached_chains) chains.pop_back();
    return chains.front();
}

namespace {

// The first points of one run that cannot be projected, by the two rules in the order they apply.
struct Unprojectable {
    std::optional<size_t> not_finite;  // finite input, infinite or NaN image
    std::optional<size_t> refused;     // outside the domain (see projection_domain.hpp)
    double x = 0.0, y = 0.0;           // the input of the one reported
};

Unprojectable transform_run(const OperationChain& chain, double* xs, double* ys, double* zs, size_t count) {
    std::vector<double> input_x(xs, xs + count), input_y(ys, ys + count);
    run_chain(chain, xs, ys, zs, count);
    Unprojectable found;
    for (size_t i = 0; i < count; ++i) {
        if (!finite_xy(xs[i], ys[i]) && finite_xy(input_x[i], input_y[i])) {
            found.not_finite = i;
            found.x = input_x[i];
            found.y = input_y[i];
            return found;
        }
    }
    found.refused = first_refused(chain, input_x.data(), input_y.data(), xs, ys, zs, count);
    if (found.refused) {
        found.x = input_x[*found.refused];
        found.y = input_y[*found.refused];
    }
    return found;
}

}  // namespace

// A big geometry's points are projected in runs on the worker pool, each worker with its own chain
// between the same systems. The point reported is the one the sequential rule finds: the first whose
// image is not finite, else the first the domain refuses.
void transform_columns(const OperationChain& chain, double* xs, double* ys, double* zs, size_t count) {
    if (count == 0) return;
    const size_t runs = (count + projection_grain - 1) / projection_grain;
    std::vector<Unprojectable> found(runs);
    for_each_index(runs, 1, [&](size_t run) {
        const size_t begin = run * projection_grain, size = std::min(projection_grain, count - begin);
        const OperationChain& own =
            runs == 1 ? chain : operation_between(chain.source, chain.target, chain.transformation);
        found[run] = transform_run(own, xs + begin, ys + begin, zs != nullptr ? zs + begin : nullptr, size);
    });
    for (size_t run = 0; run < runs; ++run) {
        if (found[run].not_finite) unprojectable(run * projection_grain + *found[run].not_finite, found[run].x, found[run].y);
    }
    for (size_t run = 0; run < runs; ++run) {
        if (found[run].refused) unprojectable(run * projection_grain + *found[run].refused, found[run].x, found[run].y);
    }
}

bool transform_point(const OperationChain& chain, double& x, double& y) {
    const double input_x = x, input_y = y;
    run_chain(chain, &x, &y, nullptr, 1);
    return finite_xy(x, y) && !first_refused(chain, &input_x, &input_y, &x, &y, nullptr, 1);
}

}  // namespace geokern
