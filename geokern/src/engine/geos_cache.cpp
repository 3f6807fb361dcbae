#include "engine/geos_cache.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#include "engine/form_key.hpp"
#include "engine/geos_conversion.hpp"
#include "engine/linearize.hpp"

namespace geokern::engine {
namespace {

int64_t vertex_count_of(const GeometryValue& value) {
    switch (value.type) {
        case geometry_type_point: return 1;
        case geometry_type_envelope: return 4;
        case geometry_type_multipoint: return value.points->point_count();
        default: {
            int64_t count = 0;
            for (const auto& part : value.parts) count += part->point_count();
            return count;
        }
    }
}

bool without_length(const PartValue& part) {
    if (part.has_curves()) return false;
    for (int64_t i = 1; i < part.point_count(); ++i) {
        if (part.xs[i] != part.xs[0] || part.ys[i] != part.ys[0]) return false;
    }
    return true;
}

// A flat envelope relates as the segment or point it is (see to_geos).
bool areal(const GeometryValue& geometry) {
    if (geometry.type == geometry_type_envelope) return !flat_envelope(geometry.envelope);
    return geometry.type == geometry_type_polygon;
}

// GEOS 3.11 relates a line without length as if it were empty; it is a point (as later GEOS versions
// have it), so a polyline whose every part has no length goes to GEOS as the multipoint of its points.
GeosGeometry relation_form(const GeometryValue& geometry, double deviation, const CurveAtlas* atlas) {
    if (geometry.type != geometry_type_polyline || is_empty(geometry)) return to_geos(geometry, deviation, atlas);
    auto points = std::make_shared<PartValue>();
    for (const auto& part : geometry.parts) {
        if (part->empty()) continue;
        if (!without_length(*part)) return to_geos(geometry, deviation, atlas);
        points->xs.push_back(part->xs[0]);
        points->ys.push_back(part->ys[0]);
    }
    GeometryValue multipoint;
    multipoint.type = geometry_type_multipoint;
    multipoint.points = std::move(points);
    return to_geos(multipoint, deviation);
}

constexpr size_t kept_forms = 16;
constexpr size_t kept_bytes = size_t{64} << 20;
// A form's memory per vertex, roughly: the rings or paths it keeps, GEOS's coordinates, and the
// prepared index and relation edges once made.
constexpr size_t form_bytes_per_vertex = 256;

std::atomic<int64_t> live_forms{0};

// The forms of one thread, the most recently used first.
class FormCache {
  public:
    std::shared_ptr<const GeosForm> find_or_make(const GeometryValue& value) {
        if (value.type == geometry_type_point) return std::make_shared<const GeosForm>(value);
        if (auto found = find(value)) return found;
        auto form = std::make_shared<const GeosForm>(value);
        keep(FormKey(value), form);
        return form;
    }

  private:
    struct Entry {
        FormKey key;
        std::shared_ptr<const GeosForm> form;
        size_t bytes;
    };

    std::shared_ptr<const GeosForm> find(const GeometryValue& value) {
        const uint64_t identity = value.identity.get();
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key.identity() == identity) return to_front(i);
        }
        const uint64_t hash = form_hash(value);
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key.hash() == hash && entries_[i].key.matches(value)) {
                entries_[i].key.found_for(value);
                return to_front(i);
            }
        }
        return nullptr;
    }

    std::shared_ptr<const GeosForm> to_front(size_t i) {
        const auto first = entries_.begin();
        std::rotate(first, first + static_cast<std::ptrdiff_t>(i), first + static_cast<std::ptrdiff_t>(i) + 1);
        return entries_.front().form;
    }

    void keep(FormKey key, std::shared_ptr<const GeosForm> form) {
        const size_t bytes = key.kept_bytes() + static_cast<size_t>(form->vertex_count()) * form_bytes_per_vertex;
        if (bytes > kept_bytes) return;
        entries_.insert(entries_.begin(), Entry{std::move(key), std::move(form), bytes});
        bytes_ += bytes;
        while (entries_.size() > kept_forms || bytes_ > kept_bytes) {
            bytes_ -= entries_.back().bytes;
            entries_.pop_back();
        }
    }

    std::vector<Entry> entries_;
    size_t bytes_ = 0;
};

}  // namespace

GeosForm::Tally::Tally() { live_forms.fetch_add(1, std::memory_order_relaxed); }
GeosForm::Tally::~Tally() { live_forms.fetch_sub(1, std::memory_order_relaxed); }

GeosForm::GeosForm(const GeometryValue& value, std::optional<double> chosen, std::shared_ptr<const CurveAtlas> atlas)
    : extent_(extent_of(value)), vertex_count_(vertex_count_of(value)), atlas_(std::move(atlas)) {
    const double deviation = chosen.value_or(chord_deviation(value.spatial_reference, extent_));
    if (areal(value)) areas_ = polygon_rings(polygon_of_envelope(value), deviation, atlas_.get());
    else geometry_ = relation_form(value, deviation, atlas_.get());
    if (value.type == geometry_type_polyline) {
        path_parts_ = value.parts;
        deviation_ = deviation;
    }
}

const RelateEdges* GeosForm::edges() const {
    if (!edges_) {
        if (areas_ && !areas_->rings.empty()) {
            edges_ = RelateEdges::of_rings(*areas_);
        } else if (!path_parts_.empty()) {
            paths_.emplace();
            for (const auto& part : path_parts_) {
                if (!part->empty()) paths_->push_back(linearize_xy(*part, deviation_, atlas_.get()));
            }
            if (paths_->empty()) return nullptr;
            edges_ = RelateEdges::of_paths(*paths_);
        } else {
            return nullptr;
        }
    }
    return &*edges_;
}

const GEOSGeometry* GeosForm::geometry() const {
    if (geometry_ == nullptr) geometry_ = to_geos(*areas_);
    return geometry_.get();
}

const GEOSPreparedGeometry* GeosForm::prepare() const {
    if (prepared_ == nullptr) {
        const GEOSPreparedGeometry* made = GEOSPrepare_r(geos(), geometry());
        if (made == nullptr) fail_geos("preparing a geometry");
        prepared_.reset(made);
    }
    return prepared_.get();
}

std::shared_ptr<const GeosForm> geos_form(const GeometryValue& value) {
    // The context first, so that it outlives the cache's GEOS geometries when the thread ends.
    geos();
    // On the heap: the library's thread-local storage stays small enough for a static slot.
    thread_local std::unique_ptr<FormCache> cache;
    if (!cache) cache = std::make_unique<FormCache>();
    return cache->find_or_make(value);
}

int64_t live_geos_forms() { return live_forms.load(std::memory_order_relaxed); }

namespace {

using FormPair = std::pair<std::shared_ptr<const GeosForm>, std::shared_ptr<const GeosForm>>;

// The most recently related pairs of curved geometries first.
class PairCache {
  public:
    FormPair find_or_make(const GeometryValue& a, const GeometryValue& b) {
        const std::pair<uint64_t, uint64_t> identities{a.identity.get(), b.identity.get()};
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].forms.first != nullptr && entries_[i].identities == identities) {
                std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                            entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return entries_[0].forms;
            }
        }
        const double deviation = chord_deviation(a, b);
        auto atlas = CurveAtlas::of({&a, &b}, deviation);
        FormPair forms{std::make_shared<const GeosForm>(a, deviation, atlas),
                       std::make_shared<const GeosForm>(b, deviation, atlas)};
        std::rotate(entries_.begin(), entries_.end() - 1, entries_.end());
        entries_[0] = Entry{identities, forms};
        return forms;
    }

  private:
    struct Entry {
        std::pair<uint64_t, uint64_t> identities;
        FormPair forms;
    };
    std::array<Entry, 4> entries_;
};

}  // namespace

FormPair related_forms(const GeometryValue& a, const GeometryValue& b) {
    if (!has_curves(a) || !has_curves(b)) return {geos_form(a), geos_form(b)};
    geos();
    thread_local std::unique_ptr<PairCache> cache;
    if (!cache) cache = std::make_unique<PairCache>();
    return cache->find_or_make(a, b);
}

}  // namespace geokern::engine
