#include "engine/element_batches.hpp"

#include <algorithm>
#include <utility>

#include "entry.hpp"
#include "geometry/runtime_conversion.hpp"

namespace velmor::py::engine {

Result<ElementBatches> ElementBatches::open(PyObject* iterable) {
    ElementBatches elements;
    if (PyList_Check(iterable) || PyTuple_Check(iterable)) {
        elements.snapshot_ = Ref::steal(PySequence_Tuple(iterable));
        if (!elements.snapshot_) return fail(python_error());
        return elements;
    }
    elements.iterator_ = Ref::steal(PyObject_GetIter(iterable));
    if (!elements.iterator_) return fail(python_error());
    return elements;
}

Result<void> ElementBatches::next(std::vector<runtime::GeometryOwned>& batch) {
    if (snapshot_) {
        const Py_ssize_t end = std::min<Py_ssize_t>(PyTuple_GET_SIZE(snapshot_.get()),
                                                    position_ + static_cast<Py_ssize_t>(batch_limit));
        for (; position_ < end; ++position_) {
            VELMOR_TRY_ASSIGN(runtime::GeometryOwned element,
                              geometry_to_runtime(PyTuple_GET_ITEM(snapshot_.get(), position_)));
            batch.push_back(std::move(element));
        }
        return {};
    }
    Ref item = Ref::steal(PyIter_Next(iterator_.get()));
    if (!item) {
        if (PyErr_Occurred()) return fail(python_error());
        return {};
    }
    VELMOR_TRY_ASSIGN(runtime::GeometryOwned element, geometry_to_runtime(item.get()));
    batch.push_back(std::move(element));
    return {};
}

}  // namespace velmor::py::engine
