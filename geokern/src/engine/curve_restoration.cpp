#include "engine/curve_restoration.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/exact_crossings.hpp"
#include "engine/linearize.hpp"
#include "engine/path_joining.hpp"
#include "failure.hpp"

namespace geokern::engine {
namespace {

// A sub-arc on its curve's ellipse must reach the run's end vertices to this fraction of the
// semi-major axis, and sweep the parameter the run covers to this many radians.
constexpr double refit_fraction = 1e-9;
constexpr double refit_sweep_tolerance = 1e-9;
constexpr double two_pi = 2.0 * std::numbers::pi;

Vertex lerp(const Vertex& a, const Vertex& b, double t) {
    return Vertex{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, nan_value, nan_value};
}

// The blossom of a cubic: with (t0, t0, t1) and (t0, t1, t1) it gives the control points of the
// piece between t0 and t1.
Vertex blossom(const Vertex (&p)[4], double u, double v, double w) {
    const Vertex q0 = lerp(p[0], p[1], u), q1 = lerp(p[1], p[2], u), q2 = lerp(p[2], p[3], u);
    const Vertex r0 = lerp(q0, q1, v), r1 = lerp(q1, q2, v);
    return lerp(r0, r1, w);
}

// Every straight segment of a part, as runs between its curves.
void add_straight_runs(const PartValue& part, std::vector<LinearPart>& runs) {
    const int64_t count = part.point_count();
    LinearPart run;
    auto flush = [&] {
        if (run.size() >= 2) runs.push_back(std::move(run));
        run = LinearPart{};
    };
    for (int64_t i = 0; i < count; ++i) {
        const int64_t segment = part.segment_starting_at(i);
        if (segment < 0) break;
        const int64_t end = part.end_point_of(segment);
        if (end < 0 || part.curve_of(segment) != nullptr) {
            flush();
            continue;
        }
        if (run.size() == 0) run.add(part.point(i), i);
        run.add(part.point(end), end);
    }
    flush();
}

// Where a point lies along a chord: its fraction from a to b, and its distance from the chord's line.
struct Along {
    double u, offset, length;
};
Along along_chord(const Vertex& a, const Vertex& b, const Vertex& point) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0) return Along{nan_value, nan_value, 0.0};
    const double px = point.x - a.x, py = point.y - a.y;
    return Along{(px * dx + py * dy) / (length * length), std::fabs(px * dy - py * dx) / length, length};
}

double closeness(const Vertex& point, double length) {
    return 1e-12 * (std::max(std::fabs(point.x), std::fabs(point.y)) + length);
}

}  // namespace

void CurveIndex::add(const GeometryValue& geometry, double deviation, const CurveAtlas* atlas) {
    if (geometry.type != geometry_type_polyline && geometry.type != geometry_type_polygon) return;
    vertices_.clear();  // made again by the next restore
    segments_.reset();
    for (const auto& part : geometry.parts) {
        add_straight_runs(*part, straight_);
        for (const CurveEntry& entry : part->curves) {
            const int64_t end_index = part->end_point_of(entry.segment);
            if (end_index < 0) continue;
            Source source{part->point(part->start_point_of(entry.segment)), part->point(end_index), entry.curve, {}, {}};
            // The same samples as linearize makes, so the coordinates match GEOS's bit for bit.
            const std::vector<CurveSample> interior = curve_interior(source.start, entry.curve, source.end, deviation, atlas);
            source.points.reserve(interior.size() + 2);
            source.fractions.reserve(interior.size() + 2);
            source.points.push_back(source.start);
            source.fractions.push_back(0.0);
            for (const CurveSample& sample : interior) {
                source.points.push_back(sample.point);
                source.fractions.push_back(sample.fraction);
            }
            source.points.push_back(source.end);
            source.fractions.push_back(1.0);
            curves_.push_back(std::move(source));
        }
    }
}

std::span<const CurveIndex::Entry> CurveIndex::entries_at(double x, double y) const {
    const Key key{x, y};
    const auto [first, last] = std::equal_range(vertices_.begin(), vertices_.end(), Entry{key, {}},
                                                [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return {first, last};
}

std::vector<CurveIndex::Chord> CurveIndex::chords_between(double x1, double y1, double x2, double y2) const {
    std::vector<Chord> chords;
    if (x1 == x2 && y1 == y2) return chords;
    for (const Entry& entry : entries_at(x1, y1)) {
        const Hit hit = entry.hit;
        const std::vector<Vertex>& points = curves_[hit.curve].points;
        for (int direction : {1, -1}) {
            const int64_t next = static_cast<int64_t>(hit.index) + direction;
            if (next < 0 || next >= static_cast<int64_t>(points.size())) continue;
            const Vertex& other = points[static_cast<size_t>(next)];
            if (other.x == x2 && other.y == y2) chords.push_back(Chord{hit.curve, hit.index, direction});
        }
    }
    return chords;
}

std::optional<Vertex> CurveIndex::exact_crossing(const Source& source, const Vertex& near, double reach,
                                                 const PartValue& part, size_t off) const {
    const auto* arc = std::get_if<EllipticArc>(&source.curve);
    if (arc == nullptr) return std::nullopt;
    const double tolerance = closeness(near, reach);
    if (on_ellipse(*arc, near, tolerance)) return near;
    std::optional<Vertex> best;
    auto consider = [&](const std::optional<Vertex>& found) {
        if (!found) return;
        if (!best || std::hypot(found->x - near.x, found->y - near.y) < std::hypot(best->x - near.x, best->y - near.y))
            best = found;
    };
    // An input segment through the vertex.
    segments_->visit(near.x - tolerance, near.x + tolerance, near.y - tolerance, near.y + tolerance,
                     [&](size_t path, size_t segment) {
        const LinearPart& run = straight_[path];
        const Vertex a = run.point(segment), b = run.point(segment + 1);
        const Along along = along_chord(a, b, near);
        if (!(along.offset <= closeness(near, along.length))) return;
        consider(ellipse_line_crossing(*arc, a, b, near, reach));
    });
    // A chord of another circle that the vertex's other neighbour starts.
    const size_t n = part.xs.size();
    for (size_t neighbour : {(off + n - 1) % n, (off + 1) % n}) {
        for (const Entry& entry : entries_at(part.xs[neighbour], part.ys[neighbour])) {
            const Source& other = curves_[entry.hit.curve];
            const auto* other_arc = std::get_if<EllipticArc>(&other.curve);
            if (other_arc == nullptr || &other == &source) continue;
            consider(circles_crossing(*arc, *other_arc, near, reach));
        }
    }
    return best;
}

std::optional<Vertex> CurveIndex::crossing_on(const Hit& hit, int direction, const PartValue& part, size_t off,
                                              double& fraction) const {
    const Source& source = curves_[hit.curve];
    const int64_t next = static_cast<int64_t>(hit.index) + direction;
    if (next < 0 || next >= static_cast<int64_t>(source.points.size())) return std::nullopt;
    const Vertex& a = source.points[hit.index];
    const Vertex& b = source.points[static_cast<size_t>(next)];
    const Vertex near{part.xs[off], part.ys[off], nan_value, nan_value};
    const Along along = along_chord(a, b, near);
    if (!(along.u > 0.0 && along.u < 1.0)) return std::nullopt;
    // On the chord, or an input vertex on the curve between the chord's ends: such a vertex is no further
    // from the chord than its sagitta, well within the chord's length. (A vertex elsewhere on the ellipse,
    // the far end of a diameter say, may still project inside the chord.)
    const double tolerance = closeness(near, along.length);
    const auto* arc = std::get_if<EllipticArc>(&source.curve);
    const bool on_curve_by_chord = arc != nullptr && along.offset <= along.length && on_ellipse(*arc, near, tolerance);
    if (along.offset > tolerance && !on_curve_by_chord) return std::nullopt;
    std::optional<Vertex> exact = exact_crossing(source, near, along.length, part, off);
    if (!exact || arc == nullptr) return std::nullopt;
    const double f0 = source.fractions[hit.index], f1 = source.fractions[static_cast<size_t>(next)];
    fraction = f0 + along.u * (f1 - f0);
    // The crossing's own parameter, which the chord's fraction only comes near (by up to the chord
    // deviation over the angle at which the shapes meet), taken in the turn that the chord's is in.
    const double sweep = arc->sweep_param;
    const double own = (ellipse_parameter(*arc, *exact) - arc->start_param) / sweep;
    fraction = own + std::nearbyint((fraction - own) * sweep / two_pi) * two_pi / sweep;
    return exact;
}

void CurveIndex::add_partial_chords(const PartValue& part, std::vector<std::vector<Chord>>& candidates,
                                    std::vector<std::optional<Vertex>>& moved) const {
    const size_t n = part.xs.size();
    auto hits = [&](size_t at) { return entries_at(part.xs[at], part.ys[at]); };
    for (size_t j = 0; j < candidates.size(); ++j) {
        if (!candidates[j].empty()) continue;  // a whole chord already
        const size_t k = (j + 1) % n;
        // A chord vertex at one end of the pair, a crossing on one of its chords at the other (which may
        // happen to be a chord vertex of another curve).
        for (const bool leaving : {true, false}) {
            const size_t on = leaving ? j : k, off = leaving ? k : j;
            for (const Entry& entry : hits(on)) {
                for (int direction : {1, -1}) {
                    double fraction = 0;
                    std::optional<Vertex> exact = crossing_on(entry.hit, direction, part, off, fraction);
                    if (!exact) continue;
                    moved[off] = *exact;
                    const uint32_t from = leaving ? entry.hit.index : entry.hit.index + static_cast<uint32_t>(direction);
                    candidates[j].push_back(Chord{entry.hit.curve, from, leaving ? direction : -direction,
                                                  leaving ? Cover::leaves : Cover::enters, fraction});
                }
            }
        }
    }
}

std::optional<Curve> CurveIndex::piece(const Chord& first, const End& from, const End& to, bool whole) const {
    const Source& source = curves_[first.curve];
    const bool backwards = first.direction < 0;
    const End& lo = backwards ? to : from;
    const End& hi = backwards ? from : to;
    if (const auto* arc = std::get_if<EllipticArc>(&source.curve)) {
        EllipticArc forward = *arc;
        if (!whole) {
            // The same ellipse between the polar angles of the run's ends, turning as far as the
            // parameter does (polar and parameter angles never differ by a quarter turn or more).
            const double sweep = (hi.fraction - lo.fraction) * arc->sweep_param;
            const double start = std::atan2(lo.point.y - arc->cy, lo.point.x - arc->cx);
            double central = std::atan2(hi.point.y - arc->cy, hi.point.x - arc->cx) - start;
            central += two_pi * std::nearbyint((sweep - central) / two_pi);
            try {
                forward = arc_with_center(arc->cx, arc->cy, arc->rotation, arc->semi_major, arc->ratio, start, central);
            } catch (const Failure&) {
                return std::nullopt;
            }
            const double tolerance = refit_fraction * arc->semi_major;
            const Vertex begins = forward.start_point(), ends = forward.end_point();
            const bool fits = std::hypot(begins.x - lo.point.x, begins.y - lo.point.y) <= tolerance &&
                              std::hypot(ends.x - hi.point.x, ends.y - hi.point.y) <= tolerance &&
                              std::fabs(forward.sweep_param - sweep) <= refit_sweep_tolerance;
            if (!fits) return std::nullopt;
        }
        return backwards ? reversed_curve(Curve{forward}) : Curve{forward};
    }
    const auto& bezier = std::get<CubicBezier>(source.curve);
    CubicBezier forward = bezier;
    if (!whole) {
        const Vertex control[4] = {source.start, {bezier.c1x, bezier.c1y}, {bezier.c2x, bezier.c2y}, source.end};
        const double t0 = lo.fraction, t1 = hi.fraction;
        const Vertex c1 = blossom(control, t0, t0, t1), c2 = blossom(control, t0, t1, t1);
        forward = CubicBezier{c1.x, c1.y, c2.x, c2.y};
    }
    if (backwards) return Curve{CubicBezier{forward.c2x, forward.c2y, forward.c1x, forward.c1y}};
    return Curve{forward};
}

PartValue CurveIndex::restored(const PartValue& part) const {
    const size_t n = part.xs.size();
    if (n < 2) return part;
    const size_t pairs = part.closed ? n : n - 1;
    std::vector<std::vector<Chord>> candidates(pairs);
    for (size_t j = 0; j < pairs; ++j) {
        const size_t k = (j + 1) % n;
        candidates[j] = chords_between(part.xs[j], part.ys[j], part.xs[k], part.ys[k]);
    }
    std::vector<std::optional<Vertex>> moved(n);
    add_partial_chords(part, candidates, moved);
    const bool any = std::any_of(candidates.begin(), candidates.end(), [](const auto& c) { return !c.empty(); });
    if (!any) return part;

    // The chord of a pair that carries a run on: the next chord of the curve, the same way, not
    // starting part-way.
    auto carried = [&](size_t pair, uint32_t curve, int64_t from, int direction) -> const Chord* {
        for (const Chord& chord : candidates[pair]) {
            if (chord.curve == curve && chord.from == from && chord.direction == direction && chord.cover != Cover::enters)
                return &chord;
        }
        return nullptr;
    };
    auto continues = [&](size_t pair) {  // whether some chord of this pair carries on one of the pair before
        const size_t before = (pair + pairs - 1) % pairs;
        for (const Chord& chord : candidates[before]) {
            if (chord.cover == Cover::leaves) continue;
            if (carried(pair, chord.curve, static_cast<int64_t>(chord.from) + chord.direction, chord.direction))
                return true;
        }
        return false;
    };
    // A ring starts where no run passes through, so that no run wraps around its end.
    size_t start = 0;
    if (part.closed) {
        start = pairs;
        for (size_t j = 0; j < pairs && start == pairs; ++j) {
            if (!continues(j)) start = j;
        }
        if (start == pairs) return part;  // one cycle of chords all round: keep it straight
    }
    // How many pairs a run starting with `chord` covers, and its last chord.
    auto run_of = [&](size_t step, const Chord& chord) {
        size_t length = 1;
        const Chord* last = &chord;
        while (last->cover != Cover::leaves && step + length < pairs) {
            const int64_t from = static_cast<int64_t>(chord.from) + static_cast<int64_t>(length) * chord.direction;
            const Chord* next = carried((start + step + length) % n, chord.curve, from, chord.direction);
            if (next == nullptr) break;
            last = next;
            ++length;
        }
        // A run all round a ring (a full circle) becomes two halves, as a ring needs two vertices.
        if (part.closed && length == pairs) {
            length = pairs / 2;
            // A run passes whole chords after its first, each found by `carried` on the way.
            last = length == 1 ? &chord
                               : carried((start + step + length - 1) % n, chord.curve,
                                         static_cast<int64_t>(chord.from) + static_cast<int64_t>(length - 1) * chord.direction,
                                         chord.direction);
        }
        return std::pair{length, last};
    };
    auto vertex_at = [&](size_t index) {
        return moved[index] ? *moved[index] : Vertex{part.xs[index], part.ys[index], nan_value, nan_value};
    };

    std::vector<size_t> kept{start};
    std::vector<CurveEntry> curves;
    for (size_t step = 0; step < pairs;) {
        const size_t j = (start + step) % n;
        const Chord* best = nullptr;
        const Chord* best_last = nullptr;
        size_t best_length = 0;
        for (const Chord& chord : candidates[j]) {
            const auto [length, last] = run_of(step, chord);
            if (length > best_length) {
                best = &chord;
                best_last = last;
                best_length = length;
            }
        }
        if (best == nullptr) {
            kept.push_back((j + 1) % n);
            ++step;
            continue;
        }
        const Source& source = curves_[best->curve];
        const size_t end = (j + best_length) % n;
        const uint32_t last_index = best_last->from + static_cast<uint32_t>(best_last->direction);
        const End from{vertex_at(j), best->cover == Cover::enters ? best->fraction : source.fractions[best->from]};
        const End to{vertex_at(end), best_last->cover == Cover::leaves ? best_last->fraction : source.fractions[last_index]};
        const uint32_t lo = std::min(best->from, last_index), hi = std::max(best->from, last_index);
        const bool whole = best->cover == Cover::whole && best_last->cover == Cover::whole && lo == 0 &&
                           hi + 1 == source.points.size();
        if (std::optional<Curve> curve = piece(*best, from, to, whole)) {
            curves.push_back(CurveEntry{static_cast<int64_t>(kept.size() - 1), std::move(*curve)});
            kept.push_back(end);
        } else {
            for (size_t t = 1; t <= best_length; ++t) kept.push_back((j + t) % n);
        }
        step += best_length;
    }
    if (part.closed) kept.pop_back();  // back at the start, which a ring does not repeat
    if (curves.empty() || kept.size() < 2) return part;

    PartValue result;
    result.has_z = part.has_z;
    result.has_m = part.has_m;
    result.closed = part.closed;
    for (size_t index : kept) {
        const Vertex at = vertex_at(index);
        result.xs.push_back(at.x);
        result.ys.push_back(at.y);
        if (part.has_z) result.zs.push_back(part.zs[index]);
        if (part.has_m) result.ms.push_back(part.ms[index]);
    }
    result.curves = std::move(curves);
    return result;
}

void CurveIndex::restore(GeometryValue& result) const {
    if (curves_.empty() || result.parts.empty()) return;
    if (result.type != geometry_type_polyline && result.type != geometry_type_polygon) return;
    // Made once, for every result this index restores (cut restores each piece on its own).
    if (vertices_.empty()) {
        for (size_t curve = 0; curve < curves_.size(); ++curve) {
            const std::vector<Vertex>& points = curves_[curve].points;
            for (size_t i = 0; i < points.size(); ++i) {
                vertices_.push_back(Entry{Key{points[i].x, points[i].y},
                                          Hit{static_cast<uint32_t>(curve), static_cast<uint32_t>(i)}});
            }
        }
        std::sort(vertices_.begin(), vertices_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    if (!segments_) segments_.emplace(straight_);
    if (result.type == geometry_type_polyline) {
        // Inner chord vertices only: a curve's own end points are input vertices, where GEOS's split stays.
        result.parts = joined_paths(result.parts, [&](double x, double y) {
            return std::ranges::any_of(entries_at(x, y), [&](const Entry& entry) {
                return entry.hit.index > 0 && entry.hit.index + 1 < curves_[entry.hit.curve].points.size();
            });
        });
    }
    for (auto& part : result.parts) part = std::make_shared<const PartValue>(restored(*part));
}

Curve reversed_curve(const Curve& curve) {
    Curve reversed = curve;
    if (auto* arc = std::get_if<EllipticArc>(&reversed)) {
        arc->start_param += arc->sweep_param;
        arc->sweep_param = -arc->sweep_param;
        arc->start_angle += arc->central_angle;
        arc->central_angle = -arc->central_angle;
    } else {
        auto& bezier = std::get<CubicBezier>(reversed);
        std::swap(bezier.c1x, bezier.c2x);
        std::swap(bezier.c1y, bezier.c2y);
    }
    return reversed;
}

}  // namespace geokern::engine
