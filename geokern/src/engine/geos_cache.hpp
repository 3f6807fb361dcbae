#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/geos_context.hpp"
#include "engine/curve_atlas.hpp"
#include "engine/geos_conversion.hpp"
#include "engine/relate_edges.hpp"
#include "geometry/geometry_value.hpp"

namespace geokern::engine {

// A geometry's GEOS form for relation tests, made at its own chord deviation (a polyline without length
// as the points it is), with its extent and, once asked for, its prepared form (GEOS's indexed form for
// repeated relation tests). A polygon keeps the rings it gives GEOS, and its GEOS geometry is only made
// when a test needs it: many tests between areas are answered from the rings alone.
class GeosForm {
  public:
    // Curves as chords at `deviation` (by default the geometry's own) on the ellipses of `atlas` (see
    // related_forms).
    explicit GeosForm(const GeometryValue& value, std::optional<double> deviation = std::nullopt,
                      std::shared_ptr<const CurveAtlas> atlas = nullptr);
    GeosForm(const GeosForm&) = delete;
    GeosForm& operator=(const GeosForm&) = delete;

    const EnvelopeData& extent() const { return extent_; }
    int64_t vertex_count() const { return vertex_count_; }
    // The rings of a polygon or of an envelope with area (none when it is empty); null for every other
    // geometry.
    const PolygonRings* areas() const { return areas_ ? &*areas_ : nullptr; }

    const GEOSGeometry* geometry() const;
    const GEOSPreparedGeometry* prepare() const;
    // The straight edges of an area or a polyline for the relation layer, made on first use; null for
    // points and multipoints, and for an empty geometry.
    const RelateEdges* edges() const;
    // Whether a test asked for this form before (from now on it has): a form tested again is worth
    // its prepared form.
    bool asked_before() const { return std::exchange(asked_, true); }

  private:
    // Counts this form among the live ones (first, so that it counts for exactly the form's life).
    struct Tally {
        Tally();
        ~Tally();
    } tally_;
    EnvelopeData extent_;
    int64_t vertex_count_ = 0;
    std::optional<PolygonRings> areas_;
    // A polyline's parts and deviation, until its paths are made.
    std::vector<std::shared_ptr<const PartValue>> path_parts_;
    double deviation_ = 0.0;
    std::shared_ptr<const CurveAtlas> atlas_;
    mutable std::optional<std::vector<LinearPart>> paths_;
    mutable std::optional<RelateEdges> edges_;
    mutable GeosGeometry geometry_;
    mutable GeosPrepared prepared_;
    mutable bool asked_ = false;
};

// The GEOS form of a geometry, found again for the same content. Each thread keeps the forms it made
// last, so that a form is converted once and prepared once however many calls test the same geometry:
// a user's loop testing points against one polygon, or a collection function testing many geometries
// against one fixed geometry. Every call hands the engine a fresh geometry value, so a form is found by
// content (engine/form_key.hpp): first by the value's identity, then by a hash of the value's shape and
// of a few sampled numbers, and a form found by its hash is only taken once every number of the value
// equals, bit for bit, the parts the cache keeps for it. A hash alone never decides.
//
// The cache keeps at most 16 forms and about 64 MiB per thread (a form's columns, GEOS coordinates and
// index reckoned by its vertex count), the least recently used going first; a form larger than the whole
// budget is used once and not kept. Single points are not kept: their form costs no more than their
// key, and a loop over points would push the forms worth keeping out. GEOS's prepared geometries build
// their index lazily and may not be shared between threads, hence one cache per thread; it goes with
// its thread. The forms are the engine's own memo: callers still own and release every geometry.
std::shared_ptr<const GeosForm> geos_form(const GeometryValue& value);

// The forms alive in the process, in every thread's cache or in use (for tests).
int64_t live_geos_forms();

// The forms of two geometries to be related. Two geometries that both have curves are densified
// together, at the finer of their chord deviations and on one atlas of their arcs (curve_atlas.hpp), so
// that arcs of one circle meet as coincident chords; each thread keeps the last few such pairs. Every
// other pair takes each geometry's own form (geos_form).
std::pair<std::shared_ptr<const GeosForm>, std::shared_ptr<const GeosForm>> related_forms(const GeometryValue& a,
                                                                                         const GeometryValue& b);

}  // namespace geokern::engine
