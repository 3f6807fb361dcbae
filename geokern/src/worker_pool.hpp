#pragma once

#include <cstddef>
#include <functional>

// Worker threads for the engine functions that take a whole vector: their elements are independent,
// so the work of each element can run on any thread while the results keep their input order.
//
// The pool holds worker_count() - 1 threads; the calling thread works beside them. Its size follows
// the machine (the hardware threads), and the environment variable GEOKERN_THREADS, read once, sets
// it instead: GEOKERN_THREADS=1 keeps every function on the calling thread, as a run without a pool.
// Each thread has its own GEOS context, as every thread that calls the library does.
namespace geokern {

// The threads that share one job, the caller included; at least 1.
std::size_t worker_count();

// Calls work(i) once for every i in [0, count). With more than one worker and at least
// 2 * `grain` indices, runs of `grain` consecutive indices are spread over the workers and the caller;
// otherwise the caller runs them all, in order. After a failure, runs of higher indices are skipped,
// and once every run taken has ended, the exception of the lowest failing index is rethrown: the
// failure a sequential loop would have stopped at, since the indices below it succeed either way.
// A call from inside a worker runs on that worker alone.
void for_each_index(std::size_t count, std::size_t grain, const std::function<void(std::size_t)>& work);

}  // namespace geokern
