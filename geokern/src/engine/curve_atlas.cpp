#include "engine/curve_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace geokern::engine {
namespace {

struct ArcEnds {
    const EllipticArc* arc;
    Vertex start, end;
};

bool finite_ellipse(const Ellipse& e) {
    return std::isfinite(e.cx) && std::isfinite(e.cy) && std::isfinite(e.semi_major) && e.semi_major > 0.0 &&
           std::isfinite(e.ratio) && std::isfinite(e.rotation);
}

std::vector<ArcEnds> arcs_of(const std::vector<const GeometryValue*>& geometries) {
    std::vector<ArcEnds> arcs;
    for (const GeometryValue* geometry : geometries) {
        if (geometry->type != geometry_type_polyline && geometry->type != geometry_type_polygon) continue;
        for (const auto& part : geometry->parts) {
            for (const CurveEntry& entry : part->curves) {
                const auto* arc = std::get_if<EllipticArc>(&entry.curve);
                const int64_t end = part->end_point_of(entry.segment);
                // An arc of numbers that are not finite has no grid; it keeps a chord form of its own.
                if (arc == nullptr || end < 0 || !finite_ellipse(ellipse_of(*arc))) continue;
                arcs.push_back(ArcEnds{arc, part->point(part->start_point_of(entry.segment)), part->point(end)});
            }
        }
    }
    return arcs;
}

std::array<double, 5> key_of(const Ellipse& e) { return {e.cx, e.cy, e.semi_major, e.ratio, e.rotation}; }

bool same_ellipse(const Ellipse& a, const Ellipse& b, double tolerance) {
    if (std::fabs(a.cx - b.cx) > tolerance || std::fabs(a.cy - b.cy) > tolerance) return false;
    if (std::fabs(a.semi_major - b.semi_major) > tolerance) return false;
    if (std::fabs(a.semi_major * a.ratio - b.semi_major * b.ratio) > tolerance) return false;
    if (a.ratio == 1.0 && b.ratio == 1.0) return true;
    // Axis directions agree up to a half turn; at the end of the major axis a turn moves the point by a
    // times the angle.
    return std::fabs(std::remainder(a.rotation - b.rotation, std::numbers::pi)) * a.semi_major <= tolerance;
}

// By angle, each point once.
void sort_breaks(std::vector<GridEllipse::Break>& breaks) {
    std::sort(breaks.begin(), breaks.end(), [](const GridEllipse::Break& a, const GridEllipse::Break& b) {
        return std::tie(a.angle, a.point.x, a.point.y) < std::tie(b.angle, b.point.x, b.point.y);
    });
    breaks.erase(std::unique(breaks.begin(), breaks.end(),
                             [](const GridEllipse::Break& a, const GridEllipse::Break& b) {
                                 return a.point.x == b.point.x && a.point.y == b.point.y;
                             }),
                 breaks.end());
}

}  // namespace

CurveAtlas::CurveAtlas(const std::vector<const GeometryValue*>& geometries, double deviation)
    : deviation_(deviation) {
    const std::vector<ArcEnds> arcs = arcs_of(geometries);
    std::vector<Ellipse> shapes;
    shapes.reserve(arcs.size());
    for (const ArcEnds& arc : arcs) shapes.push_back(ellipse_of(*arc.arc));
    std::sort(shapes.begin(), shapes.end(), [](const Ellipse& a, const Ellipse& b) { return key_of(a) < key_of(b); });
    shapes.erase(std::unique(shapes.begin(), shapes.end(),
                             [](const Ellipse& a, const Ellipse& b) { return key_of(a) == key_of(b); }),
                 shapes.end());
    for (const Ellipse& shape : shapes) members_.push_back(Member{key_of(shape), ellipse_for(shape)});
    // shapes were sorted by key, so members_ is too.
    for (const ArcEnds& arc : arcs) {
        GridEllipse& ellipse = ellipses_[member(key_of(ellipse_of(*arc.arc)))->ellipse];
        ellipse.stride = std::max(ellipse.stride, grid_stride(std::fabs(arc.arc->sweep_param), ellipse.n));
        for (const Vertex& point : {arc.start, arc.end}) {
            const double angle = parameter_angle(ellipse.ellipse, point);
            if (std::isfinite(angle)) ellipse.breaks.push_back(GridEllipse::Break{angle, point});
        }
    }
    for (GridEllipse& ellipse : ellipses_) sort_breaks(ellipse.breaks);
}

uint32_t CurveAtlas::ellipse_for(const Ellipse& shape) {
    // Shapes come in the order of their centres' x, so an ellipse can only join one whose centre lies
    // within the tolerance to its left.
    const double tolerance = deviation_ * snap_fraction;
    for (size_t i = ellipses_.size(); i-- > 0 && ellipses_[i].ellipse.cx >= shape.cx - tolerance;) {
        if (same_ellipse(ellipses_[i].ellipse, shape, tolerance)) return static_cast<uint32_t>(i);
    }
    ellipses_.push_back(GridEllipse{shape, grid_size(shape.semi_major, deviation_), {}});
    return static_cast<uint32_t>(ellipses_.size() - 1);
}

std::shared_ptr<const CurveAtlas> CurveAtlas::of(const std::vector<const GeometryValue*>& geometries,
                                                 double deviation) {
    for (const GeometryValue* geometry : geometries) {
        if (geometry->type != geometry_type_polyline && geometry->type != geometry_type_polygon) continue;
        for (const auto& part : geometry->parts) {
            for (const CurveEntry& entry : part->curves) {
                if (std::holds_alternative<EllipticArc>(entry.curve)) {
                    return std::make_shared<const CurveAtlas>(geometries, deviation);
                }
            }
        }
    }
    return nullptr;
}

const CurveAtlas::Member* CurveAtlas::member(const Key& key) const {
    auto it = std::lower_bound(members_.begin(), members_.end(), key,
                               [](const Member& m, const Key& wanted) { return m.key < wanted; });
    return it == members_.end() || it->key != key ? nullptr : &*it;
}

const GridEllipse* CurveAtlas::ellipse_of_arc(const EllipticArc& arc) const {
    const Member* found = member(key_of(ellipse_of(arc)));
    return found == nullptr ? nullptr : &ellipses_[found->ellipse];
}

}  // namespace geokern::engine
