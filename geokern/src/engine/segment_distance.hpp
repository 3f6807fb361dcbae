#pragma once

#include <cmath>

namespace geokern::engine {

struct Segment {
    double ax, ay, bx, by;
};

struct Offset {
    double dx, dy;
};

// From the nearest point of the segment to the point; a segment of zero length is its start.
inline Offset offset_from_segment(double px, double py, const Segment& s) {
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((px - s.ax) * dx + (py - s.ay) * dy) / length2 : 0.0;
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
    return Offset{px - (s.ax + t * dx), py - (s.ay + t * dy)};
}

inline double distance_to_segment(double px, double py, const Segment& s) {
    const Offset offset = offset_from_segment(px, py, s);
    return std::hypot(offset.dx, offset.dy);
}

// Whether a point whose square distance is `square` is surely nearer than `distance`: the square is a
// few roundings from the exact one, which the margin holds, so the exact hypot (many times dearer) is
// needed only for points that may be the farthest. Overflow, underflow and no distance yet (a negative
// one) leave the answer no.
inline bool surely_nearer(double square, double distance) {
    return distance > 0.0 && square < distance * distance * (1.0 - 1e-9);
}

}  // namespace geokern::engine
