#pragma once

#include <Python.h>

#include <utility>

#include "runtime/error_capture.hpp"

// The runtime core computes without the interpreter lock, and only then.
//
// Every engine road reads its Python arguments and converts native values (each under its own lock)
// while it holds the interpreter lock, releases the lock around the runtime calls alone, and builds its
// Python result after taking the lock back. This is safe because the runtime calls see nothing but
// runtime values made for this call: no Python object and no native value is touched without the lock.
// A runtime value is immutable and owned by the call's frame, so the call computes on the values as they
// were converted; a change that another thread makes meanwhile (through a live view, say) acts as if it
// came after the call, which a run holding the lock throughout could also give. The SpatialReference,
// AreaUnit or DatumTransformation objects that a call uses are held by the frame's runtime handles,
// which keep their values alive and unchanged for the call's duration.
namespace velmor::py::engine {

// Releases the interpreter lock for its scope and takes it back on every path, exceptions included.
class InterpreterUnlocked {
  public:
    InterpreterUnlocked() : saved_(PyEval_SaveThread()) {}
    ~InterpreterUnlocked() { PyEval_RestoreThread(saved_); }
    InterpreterUnlocked(const InterpreterUnlocked&) = delete;
    InterpreterUnlocked& operator=(const InterpreterUnlocked&) = delete;

  private:
    PyThreadState* saved_;
};

// Runs `work` (runtime calls on prepared runtime values, nothing Python) without the interpreter lock.
template <class Work>
decltype(auto) without_interpreter_lock(Work&& work) {
    InterpreterUnlocked unlocked;
    return std::forward<Work>(work)();
}

// One runtime engine call without the interpreter lock; its captured error is returned as invoke does.
template <class R, class... Params, class... Args>
runtime::RuntimeResult<R> engine_call(R (*function)(Params...), Args... args) {
    return without_interpreter_lock([&] { return runtime::invoke(function, args...); });
}

}  // namespace velmor::py::engine
