#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/linearize.hpp"
#include "engine/topology_support.hpp"
#include "geometry/geometry_value.hpp"

namespace geokern::engine {

// GEOS sees curves as chords (linearize.hpp). A CurveIndex remembers the chord vertices of every curve
// of the inputs (and their straight segments), so that a result whose boundary runs along consecutive
// chords of one curve, forwards or backwards, gets that curve back: the whole curve when the run covers
// all its chords, else the sub-curve between the run's end vertices (an arc of the same ellipse between
// their polar angles, a Bezier cut by de Casteljau). Every operation that goes through GEOS (overlays,
// cut, clip, hulls) restores its result so, and a result has as many segments as its true shape needs.
//
// Ends of a run: a run may begin or end part-way along a chord, at a vertex GEOS made where the chord
// meets something else. That vertex is moved onto the true crossing of the arc with the input segment it
// also lies on (closed form, ellipse and line) or with the other circle whose chord it also lies on
// (closed form, two circles), the root nearest the chord vertex and within one chord length of it; an
// input vertex that already lies on the arc's ellipse stays as it is. "Lies on" is within 1e-12 of the
// coordinates' magnitude plus the chord's length. Where no such crossing exists (a Bezier, two ellipses
// that are not circles), the vertex stays where GEOS put it and the partial chord stays straight.
// A sub-arc that does not refit onto its curve's ellipse stays linear.
class CurveIndex {
  public:
    // Indexes the curves and straight segments of a polyline or polygon, densified with `deviation` and
    // `atlas` exactly as to_geos does. Other geometry types add nothing.
    void add(const GeometryValue& geometry, double deviation, const CurveAtlas* atlas = nullptr);
    bool empty() const { return curves_.empty(); }
    // Puts curves back into the parts of a polyline or polygon result.
    void restore(GeometryValue& result) const;

  private:
    struct Source {
        Vertex start, end;
        Curve curve;
        std::vector<Vertex> points;     // its chord vertices, start and end included
        std::vector<double> fractions;  // of the curve's parameter at each chord vertex, 0 first and 1 last
    };
    struct Hit {
        uint32_t curve;
        uint32_t index;  // of the chord vertex
    };
    struct Key {
        double x, y;
        auto operator<=>(const Key& other) const = default;
    };
    struct Entry {
        Key key;
        Hit hit;
    };
    // How much of a chord a pair of result vertices covers: all of it, or from a crossing on it to its
    // far end (`enters`), or from its near end to a crossing (`leaves`).
    enum class Cover { whole, enters, leaves };
    struct Chord {
        uint32_t curve;
        uint32_t from;  // chord vertex index at the chord's first end
        int direction;  // +1 along the curve, -1 against it
        Cover cover = Cover::whole;
        double fraction = 0;  // of the curve's parameter at the crossing, when the chord is partly covered
    };
    // One end of a restored piece: its point and the curve's parameter fraction there.
    struct End {
        Vertex point;
        double fraction;
    };

    // The chord vertices of the result being restored at (x, y).
    std::span<const Entry> entries_at(double x, double y) const;
    std::vector<Chord> chords_between(double x1, double y1, double x2, double y2) const;
    std::optional<Vertex> crossing_on(const Hit& hit, int direction, const PartValue& part, size_t off,
                                      double& fraction) const;
    std::optional<Vertex> exact_crossing(const Source& source, const Vertex& near, double reach,
                                         const PartValue& part, size_t off) const;
    void add_partial_chords(const PartValue& part, std::vector<std::vector<Chord>>& candidates,
                            std::vector<std::optional<Vertex>>& moved) const;
    std::optional<Curve> piece(const Chord& first, const End& from, const End& to, bool whole) const;
    PartValue restored(const PartValue& part) const;

    std::vector<Source> curves_;
    std::vector<LinearPart> straight_;  // the inputs' runs of straight segments
    // Every chord vertex, sorted by key, and the inputs' straight segments: made by the first restore.
    mutable std::vector<Entry> vertices_;
    mutable std::optional<SegmentIndex> segments_;
};

// The curve run the other way: an arc with its sweep negated from its end, a Bezier curve with its
// control points swapped.
Curve reversed_curve(const Curve& curve);

}  // namespace geokern::engine
