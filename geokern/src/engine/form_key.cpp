#include "engine/form_key.hpp"

#include <bit>
#include <cstring>
#include <span>
#include <type_traits>

#include "geometry/hashing.hpp"
#include "spatial/spatial_reference_value.hpp"

namespace geokern::engine {
namespace {

using Parts = std::span<const std::shared_ptr<const PartValue>>;

// A multipoint keeps its points as one part.
Parts parts_of(const GeometryValue& value) {
    if (value.type == geometry_type_multipoint) return Parts(&value.points, 1);
    return Parts(value.parts);
}

// The spatial reference only reaches the GEOS form through the chord deviation of its curves.
double chord_tolerance(const GeometryValue& value) {
    const SpatialReferenceRef& reference = value.spatial_reference;
    return reference != nullptr && reference->tolerance > 0.0 ? reference->tolerance : 0.0;
}

// Equal in every bit: a NaN equals only the same NaN, and 0 differs from -0.
template <typename T>
bool same_bits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(double) == 0);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool same_bits(const CurveEntry& a, const CurveEntry& b) {
    if (a.segment != b.segment || a.curve.index() != b.curve.index()) return false;
    return std::visit([&](const auto& shape) { return same_bits(shape, std::get<std::decay_t<decltype(shape)>>(b.curve)); },
                      a.curve);
}

bool same_part(const PartValue& a, const PartValue& b) {
    if (a.closed != b.closed || a.has_z != b.has_z || a.has_m != b.has_m || a.curves.size() != b.curves.size()) return false;
    if (!same_bits(a.xs, b.xs) || !same_bits(a.ys, b.ys) || !same_bits(a.zs, b.zs) || !same_bits(a.ms, b.ms)) return false;
    for (size_t i = 0; i < a.curves.size(); ++i) {
        if (!same_bits(a.curves[i], b.curves[i])) return false;
    }
    return true;
}

uint64_t mix_bits(uint64_t seed, double value) { return hash_mix(seed, std::bit_cast<uint64_t>(value)); }

// A part's shape and, of a long part, the x and y of eight vertices spread along it.
uint64_t part_sample_hash(uint64_t seed, const PartValue& part) {
    constexpr size_t samples = 8;
    const size_t count = part.xs.size();
    seed = hash_mix(seed, count);
    seed = hash_mix(seed, (part.curves.size() << 3) | (part.closed ? 4u : 0u) | (part.has_z ? 2u : 0u) | (part.has_m ? 1u : 0u));
    for (size_t k = 0; k < std::min(count, samples); ++k) {
        const size_t i = count <= samples ? k : k * (count - 1) / (samples - 1);
        seed = mix_bits(mix_bits(seed, part.xs[i]), part.ys[i]);
    }
    return seed;
}

}  // namespace

uint64_t form_hash(const GeometryValue& value) {
    uint64_t seed = hash_mix(static_cast<uint64_t>(value.type), (value.has_z ? 2u : 0u) | (value.has_m ? 1u : 0u));
    seed = mix_bits(seed, chord_tolerance(value));
    switch (value.type) {
        case geometry_type_point: return mix_bits(mix_bits(seed, value.point.x), value.point.y);
        case geometry_type_envelope: return mix_bits(mix_bits(seed, value.envelope.xmin), value.envelope.ymax);
        default: break;
    }
    const Parts parts = parts_of(value);
    seed = hash_mix(seed, parts.size());
    for (const auto& part : parts) seed = part_sample_hash(seed, *part);
    return seed;
}

FormKey::FormKey(const GeometryValue& value)
    : identity_(value.identity.get()),
      hash_(form_hash(value)),
      type_(value.type),
      has_z_(value.has_z),
      has_m_(value.has_m),
      tolerance_(chord_tolerance(value)),
      point_(value.point),
      envelope_(value.envelope) {
    if (type_ != geometry_type_point && type_ != geometry_type_envelope) {
        const Parts parts = parts_of(value);
        parts_.reserve(parts.size());
        for (const auto& part : parts) parts_.push_back(*part);
    }
}

size_t FormKey::kept_bytes() const {
    size_t bytes = sizeof(FormKey) + parts_.capacity() * sizeof(PartValue);
    for (const PartValue& part : parts_) {
        bytes += part.curves.capacity() * sizeof(CurveEntry);
        for (const auto* column : {&part.xs, &part.ys, &part.zs, &part.ms}) bytes += column->capacity() * sizeof(double);
    }
    return bytes;
}

bool FormKey::matches(const GeometryValue& value) const {
    if (value.type != type_ || value.has_z != has_z_ || value.has_m != has_m_) return false;
    if (!same_bits(chord_tolerance(value), tolerance_)) return false;
    if (type_ == geometry_type_point) return same_bits(value.point, point_);
    if (type_ == geometry_type_envelope) return same_bits(value.envelope, envelope_);
    const Parts parts = parts_of(value);
    if (parts.size() != parts_.size()) return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!same_part(*parts[i], parts_[i])) return false;
    }
    return true;
}

}  // namespace geokern::engine
