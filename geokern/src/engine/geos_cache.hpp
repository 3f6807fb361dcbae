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

// The GEOS form of a geometry value. Geometry values never change, so each thread keeps the forms of
// the last few values it converted: a collection function that tests many geometries against one
// fixed geometry converts (and prepares) the fixed one once. GEOS's prepared geometries build their
// index lazily and may not be shared between threads, hence one cache per thread.
std::shared_ptr<const GeosForm> geos_form(const GeometryValue& value);

// The forms of two geometries to be related. Two geometries that both have curves are densified
// together, at the finer of their chord deviations and on one atlas of their arcs (curve_atlas.hpp), so
// that arcs of one circle meet as coincident chords; each thread keeps the last few such pairs. Every
// other pair takes each geometry's own form (geos_form).
std::pair<std::shared_ptr<const GeosForm>, std::shared_ptr<const GeosForm>> related_forms(const GeometryValue& a,
                                                                                         const GeometryValue& b);

}  // namespace geokern::engine
