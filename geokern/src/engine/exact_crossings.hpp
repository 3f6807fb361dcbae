#pragma once

#include <optional>

#include "geometry/elliptic_arc.hpp"

namespace geokern::engine {

// Where an ellipse meets a line or another circle, from their equations rather than from chords. GEOS
// nodes chords, so its crossing with a curve is off the curve by up to the chord deviation; these put
// the vertex where the shapes really meet. Each returns the crossing nearest `near`, or nothing when
// the shapes do not meet within `reach` of it.

// The ellipse of `arc` and the line through a and b. The answer is a + s (b - a), so it lies on that line
// to the last bit wherever the line is axis-parallel.
std::optional<Vertex> ellipse_line_crossing(const EllipticArc& arc, const Vertex& a, const Vertex& b,
                                            const Vertex& near, double reach);

// The circles of two circular arcs (nothing for elliptic ones, or for one circle given twice).
std::optional<Vertex> circles_crossing(const EllipticArc& first, const EllipticArc& second, const Vertex& near,
                                       double reach);

// The parameter (eccentric anomaly) of the point of the ellipse of `arc` nearest in angle to `point`, in
// (-pi, pi].
double ellipse_parameter(const EllipticArc& arc, const Vertex& point);

// Whether a point lies on the ellipse of `arc`, to `tolerance` in distance.
bool on_ellipse(const EllipticArc& arc, const Vertex& point, double tolerance);

}  // namespace geokern::engine
