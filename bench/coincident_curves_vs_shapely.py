"""Overlays of curves that share arcs beside shapely, in the same run: the union of a parcel map of 20
curved parcels (a disk of radius 10 cut at radii 4 and 7 into an inner disk of 4 sectors and two rings of
8), and the intersection of a half circle with a quarter of it.

Shapely gets the same shapes densified as our engine densifies them for the call: chord deviation 1e-9
of the larger side of the smallest input's extent, at the angles of one common grid per circle (a
multiple of 8 steps per turn keeping chords within 7/8 of the deviation), so that neighbouring parcels
share their chord vertices and shapely sees their shared edges as such. Both sides build their geometries before
timing. Prints, for each case, milliseconds per call of ours and of shapely, ours / shapely (below 1: we
are faster), and the vertices of each result.

Run: .venv/bin/python bench/coincident_curves_vs_shapely.py [--repeat N]
"""

import argparse
import math

import shapely
from shapely.geometry import LineString, Polygon as ShapelyPolygon

from velmor_geometry import Geometry, Polygon, Polyline

from timing import best_of

RADII = (0, 4, 7, 10)
SECTORS = (4, 8, 8)


def point_at(r, angle):
    angle = math.fmod(angle, 2 * math.pi)  # a full turn is angle 0 again, bit for bit
    return [r * math.cos(angle), r * math.sin(angle)]


def grid_steps(r, deviation):
    """Chord vertices per turn of a circle of radius r: a multiple of 8 keeping chords within `deviation`."""
    step = 4 * math.asin(math.sqrt(0.875 * deviation / r / 2))
    return 8 * math.ceil(2 * math.pi / step / 8)


def arc_points(r, a0, a1, deviation):
    """The circle of radius r from angle a0 to a1 (either way) at the common angles of its grid."""
    n = grid_steps(r, deviation)
    lo, hi = sorted((a0, a1))
    inner = [point_at(r, 2 * math.pi * k / n) for k in range(math.floor(lo * n / (2 * math.pi)) + 1,
                                                             math.ceil(hi * n / (2 * math.pi)))]
    points = [point_at(r, lo)] + inner + [point_at(r, hi)]
    return points if a0 <= a1 else points[::-1]


def parcels(deviation):
    """The parcels as (ours, shapely's)."""
    made = []
    for ring, count in enumerate(SECTORS):
        r0, r1 = RADII[ring], RADII[ring + 1]
        for s in range(count):
            a0, a1 = 2 * math.pi * s / count, 2 * math.pi * (s + 1) / count
            outer = {"a": [point_at(r1, a0), [0, 0], True, True]}
            if r0 == 0:
                ours = [point_at(r1, a1), outer, [0, 0], point_at(r1, a1)]
                peer = arc_points(r1, a1, a0, deviation) + [[0, 0]]
            else:
                inner = {"a": [point_at(r0, a1), [0, 0], True, False]}
                ours = [point_at(r1, a1), outer, point_at(r0, a0), inner, point_at(r1, a1)]
                peer = arc_points(r1, a1, a0, deviation) + arc_points(r0, a0, a1, deviation)
            made.append((Polygon({"curveRings": [ours]}), ShapelyPolygon(peer)))
    return made


def vertex_count(geometry):
    form = geometry.to_dict()
    return sum(len(part) for key in ("rings", "curveRings", "paths", "curvePaths") for part in form.get(key, []))


def row(name, repeat, ours, peer):
    ours_seconds = best_of(repeat, ours)
    peer_seconds = best_of(repeat, peer)
    print(f"{name:<28} {ours_seconds * 1e3:10.3f} {peer_seconds * 1e3:10.3f} {ours_seconds / peer_seconds:8.3f} "
          f"{vertex_count(ours()):8d} {shapely.get_num_coordinates(peer()):8d}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    print(f"{'case':<28} {'ours ms':>10} {'shapely ms':>10} {'ours/peer':>8} {'ours vx':>8} {'peer vx':>8}")

    map_deviation = 4 * 1e-9  # an inner sector spans 4 by 4
    pairs = parcels(map_deviation)
    ours_parcels = [ours for ours, _ in pairs]
    peer_parcels = [peer for _, peer in pairs]
    row("union of 20 parcels", args.repeat, lambda: Geometry.union_collection(ours_parcels),
        lambda: shapely.union_all(peer_parcels))

    half = Polyline({"curvePaths": [[[1, 0], {"c": [[-1, 0], [0, 1]]}]]})
    quarter = Polyline({"curvePaths": [[[1, 0], {"c": [[0, 1], [math.sqrt(.5), math.sqrt(.5)]]}]]})
    line_deviation = 1e-9  # the quarter spans 1 by 1
    peer_half = LineString(arc_points(1, 0, math.pi, line_deviation))
    peer_quarter = LineString(arc_points(1, 0, math.pi / 2, line_deviation))
    row("half.intersect(quarter)", args.repeat, lambda: half.intersect(quarter),
        lambda: shapely.intersection(peer_half, peer_quarter))


if __name__ == "__main__":
    main()
