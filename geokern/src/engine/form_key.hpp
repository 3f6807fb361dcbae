#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/geometry_value.hpp"

namespace geokern::engine {

// What a geometry's GEOS form is made from, kept so that a later geometry value with the same content
// finds that form again. Every engine call receives a fresh value (its identity new), so the key names
// the content itself:
// - `identity` is the value the form was last found for: a value asked again is found without reading
//   its content;
// - `hash` reads only the shape (type, z and m awareness, chord tolerance, part count, each part's size,
//   closure and curve count) and a few numbers sampled along each long part, so that it costs the same
//   for 10 or 10,000 vertices; two values with different hashes differ;
// - `matches` decides: every number of the value against the parts the key keeps, bit for bit (a moved
//   vertex misses even when it moved by its last bit, and even where the hash did not sample it).
// The key keeps its own copy of the value's parts, each column at its exact size: sharing the value's
// parts would hold on to the columns a conversion grew by doubling, and a large block kept from the
// first call stops the allocator from learning that later calls' blocks of that size are short-lived
// (each of them then maps fresh pages).
class FormKey {
  public:
    explicit FormKey(const GeometryValue& value);

    uint64_t identity() const { return identity_; }
    void found_for(const GeometryValue& value) { identity_ = value.identity.get(); }
    uint64_t hash() const { return hash_; }
    // The memory the key keeps alive: the columns and curves of its parts.
    size_t kept_bytes() const;
    bool matches(const GeometryValue& value) const;

  private:
    uint64_t identity_;
    uint64_t hash_;
    GK_GeometryType type_;
    bool has_z_, has_m_;
    double tolerance_;
    Vertex point_;
    EnvelopeData envelope_;
    std::vector<PartValue> parts_;
};

// The hash a FormKey of this value has.
uint64_t form_hash(const GeometryValue& value);

}  // namespace geokern::engine
