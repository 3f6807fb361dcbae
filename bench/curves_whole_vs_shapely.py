"""Operations on true curves beside shapely on a densified copy of the same shapes, in the same run: cut,
clip, the set operations, boundary and convex hull of a unit circle (two half-circle arcs) with a square,
a line and a box.

Our side works on the arcs (densifying them internally and giving the arcs back); shapely works on the
circle densified to chords deviating at most 1e-9 from it, the deviation our engine uses itself. Both
sides build their geometries before timing. Each figure is the best of `--repeat` runs. Prints
milliseconds per call for each side, the ratio ours / shapely (below 1: we are faster), and the output's
vertex count on each side (ours counts an arc's end points only: the arc is exact).

Run: .venv/bin/python bench/curves_whole_vs_shapely.py [--repeat N]
"""

import argparse
import math

import shapely
import shapely.ops
from shapely import geometry as sg

from velmor_geometry import Envelope, Polygon, Polyline

from timing import best_of

CIRCLE = {"curveRings": [[[1, 0], {"c": [[-1, 0], [0, -1]]}, {"c": [[1, 0], [0, 1]]}]]}
HALF = {"curvePaths": [[[1, 0], {"c": [[-1, 0], [0, 1]]}]]}
SQUARE = [[0, 0], [0, 2], [2, 2], [2, 0], [0, 0]]
DEVIATION = 1e-9


def densified_circle(count_for=DEVIATION):
    """The unit circle by chords deviating `count_for` at most: 2 pi / (2 acos(1 - d)) chords."""
    count = math.ceil(math.pi / math.acos(1 - count_for))
    return [(math.cos(2 * math.pi * k / count), math.sin(2 * math.pi * k / count)) for k in range(count)]


def vertex_count(geometry):
    found = geometry.to_dict()
    if "x" in found:
        return 1
    total = 0
    for key in ("curveRings", "rings", "curvePaths", "paths"):
        total += sum(len(part) for part in found.get(key, []))
    return total


def peer_vertices(geometry):
    return int(shapely.get_num_coordinates(geometry))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()

    circle, square = Polygon(CIRCLE), Polygon({"rings": [SQUARE]})
    half = Polyline(HALF)
    across = Polyline({"paths": [[[-2, 0], [2, 0]]]})
    upright = Polyline({"paths": [[[0, -2], [0, 2]]]})
    box = Envelope({"xmin": 0, "ymin": -2, "xmax": 2, "ymax": 2})

    ring = densified_circle()
    peer_circle = sg.Polygon(ring)
    upper = [point for point in ring if point[1] >= 0] + [(-1.0, 0.0)]
    peer_half = sg.LineString(upper)
    peer_square = sg.Polygon(SQUARE)
    peer_across, peer_upright = sg.LineString([(-2, 0), (2, 0)]), sg.LineString([(0, -2), (0, 2)])
    peer_box = (0, -2, 2, 2)
    for geometry in (peer_circle, peer_half, peer_square):
        shapely.prepare(geometry)

    def peer_cut(geometry, line):
        if geometry.geom_type == "Polygon":
            return shapely.GeometryCollection(list(shapely.ops.polygonize(geometry.boundary.union(line))))
        return shapely.ops.split(geometry, line)

    cases = [
        ("circle.cut(across)", lambda: circle.cut(across), lambda: peer_cut(peer_circle, peer_across)),
        ("half.cut(upright)", lambda: half.cut(upright), lambda: peer_cut(peer_half, peer_upright)),
        ("circle.clip(box)", lambda: circle.clip(box), lambda: shapely.clip_by_rect(peer_circle, *peer_box)),
        ("circle.intersect(square)", lambda: circle.intersect(square), lambda: peer_circle.intersection(peer_square)),
        ("circle.union(square)", lambda: circle.union(square), lambda: peer_circle.union(peer_square)),
        ("circle.difference(square)", lambda: circle.difference(square), lambda: peer_circle.difference(peer_square)),
        ("circle.symmetric_difference(square)", lambda: circle.symmetric_difference(square),
         lambda: peer_circle.symmetric_difference(peer_square)),
        ("circle.boundary()", lambda: circle.boundary(), lambda: peer_circle.boundary),
        ("circle.convex_hull()", lambda: circle.convex_hull(), lambda: peer_circle.convex_hull),
    ]
    print(f"peer: the circle as {len(ring)} chords (deviation {DEVIATION:g}); best of {args.repeat}")
    print(f"{'operation':38} {'ours ms':>9} {'peer ms':>9} {'ratio':>7} {'our vertices':>13} {'peer vertices':>14}")
    for name, ours, peer in cases:
        ours_time, peer_time = best_of(args.repeat, ours), best_of(args.repeat, peer)
        result, peer_result = ours(), peer()
        ours_count = sum(vertex_count(g) for g in result) if isinstance(result, list) else vertex_count(result)
        print(f"{name:38} {ours_time * 1e3:9.3f} {peer_time * 1e3:9.3f} {ours_time / peer_time:7.2f} "
              f"{ours_count:13d} {peer_vertices(peer_result):14d}")


if __name__ == "__main__":
    main()
