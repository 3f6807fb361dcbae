#pragma once

#include <Python.h>

#include <cstddef>
#include <vector>

#include "entry.hpp"
#include "ref.hpp"
#include "runtime/geometry.hpp"

// The elements of a collection function's iterable, read and converted in batches under the interpreter
// lock, so that the engine calls of a whole batch run without it. A list or tuple is read from one
// snapshot of its items (reading ahead there changes nothing a caller can see); any other iterable one
// element per batch, so that no element is read after the one whose failure or answer ends the call.
namespace velmor::py::engine {

class ElementBatches {
  public:
    // Enough elements that taking the lock back costs nothing beside their engine calls.
    static constexpr std::size_t batch_limit = 1024;

    static Result<ElementBatches> open(PyObject* iterable);

    // Appends the next elements, converted, to `batch` (none at the end). A failure to read or convert an
    // element ends the batch before it and is returned; the elements before it stay in `batch`.
    Result<void> next(std::vector<runtime::GeometryOwned>& batch);

  private:
    Ref snapshot_;  // a tuple of a list's or tuple's items, or null
    Ref iterator_;  // for any other iterable
    Py_ssize_t position_ = 0;
};

}  // namespace velmor::py::engine
