#include "engine/exact_crossings.hpp"

#include <cmath>

namespace geokern::engine {
namespace {

struct Plane {
    double x, y;
};

// A point in the ellipse's own frame, scaled across so that the ellipse becomes the circle of radius a.
Plane in_circle_frame(const EllipticArc& arc, double x, double y) {
    const double cos_r = std::cos(arc.rotation), sin_r = std::sin(arc.rotation);
    const double dx = x - arc.cx, dy = y - arc.cy;
    return Plane{dx * cos_r + dy * sin_r, (-dx * sin_r + dy * cos_r) / arc.ratio};
}

std::optional<Vertex> nearest(const Vertex (&points)[2], int count, const Vertex& near, double reach) {
    std::optional<Vertex> best;
    double best_distance = reach;
    for (int i = 0; i < count; ++i) {
        const double distance = std::hypot(points[i].x - near.x, points[i].y - near.y);
        if (std::isfinite(distance) && distance <= best_distance) {
            best = points[i];
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace

std::optional<Vertex> ellipse_line_crossing(const EllipticArc& arc, const Vertex& a, const Vertex& b,
                                            const Vertex& near, double reach) {
    // An affine map keeps the parameter s of a + s (b - a): solve |p + s d|^2 = semi_major^2 in the
    // circle frame and map s back onto the original line.
    const Plane p = in_circle_frame(arc, a.x, a.y), q = in_circle_frame(arc, b.x, b.y);
    const Plane d{q.x - p.x, q.y - p.y};
    const double qa = d.x * d.x + d.y * d.y;
    if (qa == 0.0) return std::nullopt;
    const double half_b = p.x * d.x + p.y * d.y;
    const double qc = (p.x - arc.semi_major) * (p.x + arc.semi_major) + p.y * p.y;
    const double discriminant = half_b * half_b - qa * qc;
    if (discriminant < 0.0) return std::nullopt;
    // The root of larger size first, the other from the product of the roots, so neither cancels.
    const double big = -half_b - std::copysign(std::sqrt(discriminant), half_b);
    Vertex points[2];
    int count = 0;
    auto add = [&](double s) {
        points[count++] = Vertex{a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), nan_value, nan_value};
    };
    if (big != 0.0) {
        add(big / qa);
        add(qc / big);
    } else {
        add(0.0);
    }
    return nearest(points, count, near, reach);
}

std::optional<Vertex> circles_crossing(const EllipticArc& first, const EllipticArc& second, const Vertex& near,
                                       double reach) {
    if (!first.is_circular() || !second.is_circular()) return std::nullopt;
    const double dx = second.cx - first.cx, dy = second.cy - first.cy;
    const double d = std::hypot(dx, dy);
    if (d == 0.0) return std::nullopt;
    const double r1 = first.semi_major, r2 = second.semi_major;
    // Along the line of centres to the chord through both crossings, then across it.
    const double along = ((r1 - r2) * (r1 + r2) + d * d) / (2.0 * d);
    const double across_squared = (r1 - along) * (r1 + along);
    const double across = across_squared > 0.0 ? std::sqrt(across_squared) : 0.0;
    const double ux = dx / d, uy = dy / d;
    const double mx = first.cx + along * ux, my = first.cy + along * uy;
    const Vertex points[2] = {Vertex{mx - across * uy, my + across * ux, nan_value, nan_value},
                              Vertex{mx + across * uy, my - across * ux, nan_value, nan_value}};
    return nearest(points, 2, near, reach);
}

double ellipse_parameter(const EllipticArc& arc, const Vertex& point) {
    const Plane p = in_circle_frame(arc, point.x, point.y);
    return std::atan2(p.y, p.x);
}

bool on_ellipse(const EllipticArc& arc, const Vertex& point, double tolerance) {
    const Plane p = in_circle_frame(arc, point.x, point.y);
    // The radial distance in the circle frame, which the frame's stretch across makes no shorter than
    // the true distance (and equal to it for a circle).
    return std::fabs(std::hypot(p.x, p.y) - arc.semi_major) <= tolerance;
}

}  // namespace geokern::engine
