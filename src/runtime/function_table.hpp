#pragma once

#include <atomic>

#include "geokern.h"

namespace velmor::runtime {

#define VELMOR_GK_ENTRY(ret, family, operation, params) ret(*family##_##operation) params = nullptr;

// The bulk road (GK_BULK_FUNCTIONS): whole columns of coordinates per call. Optional: a library without
// them, or a process with GEOMETRY_LIB_NO_BULK set, converts vertex by vertex.
struct BulkFunctions {
    GK_BULK_FUNCTIONS(VELMOR_GK_ENTRY)
};

// The 635 entry points of the runtime core, in symbol-table order, resolved by name from the loaded
// library. Member names are the function names without "GK_": functions().Geometry_getHasZ(...).
struct FunctionTable {
    GK_FUNCTIONS(VELMOR_GK_ENTRY)
    BulkFunctions bulk_entries;
    // &bulk_entries when every bulk function was found and the switch is not set; null otherwise.
    const BulkFunctions* bulk = nullptr;
    void* library = nullptr;
};
#undef VELMOR_GK_ENTRY

// The table once it is filled; it is never emptied again.
inline std::atomic<const FunctionTable*> loaded_functions{nullptr};

// Loads the library and fills the table (the first use).
const FunctionTable& load_functions();

// The filled table, loading the library on first use. A failed load is an internal failure that leaves
// the table empty, so the next caller runs the whole search and load again. Inline, since every runtime
// call asks for it: once loaded it costs one load of a pointer.
inline const FunctionTable& functions() {
    if (const FunctionTable* table = loaded_functions.load(std::memory_order_acquire)) return *table;
    return load_functions();
}

}  // namespace velmor::runtime
