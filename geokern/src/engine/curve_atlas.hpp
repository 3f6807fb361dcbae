#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/arc_grid.hpp"
#include "geometry/geometry_value.hpp"

namespace geokern::engine {

// The ellipses of every arc of the geometries of one call (both operands of a relation or an
// overlay), each with its chord grid (arc_grid.hpp) at the call's chord deviation d and with the end
// points of all arcs on it as break points. Arcs whose centres, axes and (for ellipses) axis directions
// agree within d / 1024 lie on one ellipse here, the first one met in the order of their centres' x: the
// same arc read from two texts (its centre computed from different points) is one arc to GEOS. Every
// arc on an ellipse takes the grid stride of the longest one, so that a long arc and a piece of it
// share their chord vertices however fine the grid.
// Input vertices are never moved: an arc keeps its own end points, and only its interior chord
// vertices come from the shared ellipse.
class CurveAtlas {
  public:
    static constexpr double snap_fraction = 1.0 / 1024.0;

    CurveAtlas(const std::vector<const GeometryValue*>& geometries, double deviation);
    // An atlas of these geometries, or null when none of them has an arc.
    static std::shared_ptr<const CurveAtlas> of(const std::vector<const GeometryValue*>& geometries,
                                                double deviation);

    // The ellipse an arc of the geometries lies on; null for an arc the atlas was not made from.
    const GridEllipse* ellipse_of_arc(const EllipticArc& arc) const;
    double deviation() const { return deviation_; }

  private:
    using Key = std::array<double, 5>;
    struct Member {
        Key key;
        uint32_t ellipse;
    };
    const Member* member(const Key& key) const;
    // The index of the ellipse a shape joins, made anew when it joins none.
    uint32_t ellipse_for(const Ellipse& shape);

    std::vector<GridEllipse> ellipses_;
    std::vector<Member> members_;  // sorted by key
    double deviation_;
};

}  // namespace geokern::engine
