"""Curves given back whole: after cut, clip, the set operations, boundary and hulls, the runs of chords
along one input curve become that curve again, and the vertices where a result leaves a curve are the
true crossings. Areas and lengths are checked against closed forms, shapes against shapely on a fine
densification, and the part and segment counts against the true shape."""

import math

import pytest

from velmor_geometry import Envelope, Polygon, Polyline

shapely = pytest.importorskip("shapely")
from shapely import geometry as sg  # noqa: E402

HALF = {"curvePaths": [[[1, 0], {"c": [[-1, 0], [0, 1]]}]]}
CIRCLE = {"curveRings": [[[1, 0], {"c": [[-1, 0], [0, -1]]}, {"c": [[1, 0], [0, 1]]}]]}
HALF_DISK = {"curveRings": [[[-1, 0], {"c": [[1, 0], [0, 1]]}, [-1, 0]]]}
SQUARE = {"rings": [[[0, 0], [0, 2], [2, 2], [2, 0], [0, 0]]]}
ROOT_THREE_QUARTERS = math.sqrt(0.75)


def parts_of(geometry):
    """The rings or paths of a result as (vertices, [is each segment a curve])."""
    found = geometry.to_dict()
    parts = []
    for key in ("curveRings", "rings", "curvePaths", "paths"):
        for part in found.get(key, []):
            vertices, curved = [tuple(part[0][:2])], []
            for item in part[1:]:
                if isinstance(item, dict):
                    (kind, value), = item.items()
                    vertices.append(tuple(value[0][:2]))
                    curved.append(True)
                else:
                    vertices.append(tuple(item[:2]))
                    curved.append(False)
            parts.append((vertices, curved))
    return parts


def counts(geometry):
    """Per part: (segments, curved segments)."""
    return sorted((len(curved), sum(curved)) for _, curved in parts_of(geometry))


def densified(geometry):
    """The result in shapely, every curve by chords at most 1e-4 long (the engine's own densify)."""
    found = geometry.densify(1e-4).to_dict()
    if "paths" in found:
        return sg.MultiLineString(found["paths"])
    return sg.MultiPolygon([sg.Polygon(ring) for ring in found["rings"]]).buffer(0)


def peer_disk():
    return sg.Point(0, 0).buffer(1, quad_segs=4096)


def assert_node(geometry, point, within=0.0):
    """`point` is a vertex (to `within`, 0 for bit for bit), and no other vertex lies within 1e-6 of it:
    no chord vertex beside it, no straight stub."""
    vertices = {v for vertices, _ in parts_of(geometry) for v in vertices}
    near = [v for v in vertices if math.dist(v, point) < 1e-6]
    assert len(near) == 1 and math.dist(near[0], point) <= within, near


# ---- cut ----

def test_a_circle_cut_across_gives_two_half_disks_with_their_arcs():
    left, right = Polygon(CIRCLE).cut(Polyline({"paths": [[[-2, 0], [2, 0]]]}))
    for piece, above in ((left, True), (right, False)):
        assert counts(piece) == [(2, 1)]
        assert piece.area == pytest.approx(math.pi / 2, rel=1e-14)
        (vertices, _), = parts_of(piece)
        assert set(vertices) == {(1.0, 0.0), (-1.0, 0.0)}
        assert (densified(piece).representative_point().y > 0) == above


def test_a_circle_cut_off_its_vertices_meets_the_cutter_on_the_circle():
    # The cutter crosses chords: the cut points are the circle's own points (0.5, ±sqrt(3)/2).
    pieces = Polygon(CIRCLE).cut(Polyline({"paths": [[[0.5, -2], [0.5, 2]]]}))
    cap = math.pi / 3 - math.sqrt(3) / 4  # the circular segment beyond x = 0.5
    assert sorted(piece.area for piece in pieces) == pytest.approx([cap, math.pi - cap], rel=1e-13)
    assert [counts(piece) for piece in pieces] == [[(3, 2)], [(3, 2)]]
    for piece in pieces:
        for y in (ROOT_THREE_QUARTERS, -ROOT_THREE_QUARTERS):
            assert_node(piece, (0.5, y), within=2 * math.ulp(y))
        peer = peer_disk().intersection(sg.box(0.5, -2, 2, 2) if piece.area < 1 else sg.box(-2, -2, 0.5, 2))
        assert densified(piece).symmetric_difference(peer).area < 1e-6


def test_an_arc_cut_in_two_gives_two_arcs_meeting_at_its_top():
    left, right = Polyline(HALF).cut(Polyline({"paths": [[[0, -2], [0, 2]]]}))
    for piece in (left, right):
        assert counts(piece) == [(1, 1)]
        assert piece.length == pytest.approx(math.pi / 2, rel=1e-14)
    # The path runs from (1, 0) over the top; the cutter runs upwards, so its left is x < 0.
    assert parts_of(left)[0][0] == [(0.0, 1.0), (-1.0, 0.0)]
    assert parts_of(right)[0][0] == [(1.0, 0.0), (0.0, 1.0)]


# ---- set operations of a circle and a square: exact (0, 1) and (1, 0) nodes, no straight stubs ----

# operation: (area, [(segments, curved segments) per ring])
CIRCLE_AND_SQUARE = {
    "intersect": (math.pi / 4, [(3, 1)]),
    "union": (4 + 3 * math.pi / 4, [(6, 2)]),
    "difference": (3 * math.pi / 4, [(4, 2)]),
    "symmetric_difference": (4 + math.pi / 2, [(4, 2), (5, 1)]),
}
PEER = {"intersect": "intersection", "union": "union", "difference": "difference",
        "symmetric_difference": "symmetric_difference"}


@pytest.mark.parametrize("operation", sorted(CIRCLE_AND_SQUARE))
def test_circle_and_square_overlays_are_exact(operation):
    area, expected = CIRCLE_AND_SQUARE[operation]
    result = getattr(Polygon(CIRCLE), operation)(Polygon(SQUARE))
    assert result.area == pytest.approx(area, rel=1e-14)
    assert counts(result) == expected
    assert_node(result, (0.0, 1.0))
    assert_node(result, (1.0, 0.0))
    peer = getattr(peer_disk(), PEER[operation])(sg.box(0, 0, 2, 2))
    assert densified(result).symmetric_difference(peer).area < 1e-6


def test_square_minus_circle_has_one_arc_between_exact_nodes():
    result = Polygon(SQUARE).difference(Polygon(CIRCLE))
    assert result.area == pytest.approx(4 - math.pi / 4, rel=1e-14)
    assert counts(result) == [(5, 1)]
    assert_node(result, (0.0, 1.0))


def test_two_circles_meet_at_their_true_crossings():
    # Unit circles centred 1 apart cross at (0.5, ±sqrt(3)/2); the lens is 2 pi/3 - sqrt(3)/2.
    other = Polygon(CIRCLE).move_relative(1.0, 0.0)
    lens = Polygon(CIRCLE).intersect(other)
    assert lens.area == pytest.approx(2 * math.pi / 3 - math.sqrt(3) / 2, rel=1e-12)
    assert counts(lens) == [(4, 4)]  # each circle's arc is split at the other's input vertex inside it
    for y in (ROOT_THREE_QUARTERS, -ROOT_THREE_QUARTERS):
        assert_node(lens, (0.5, y), within=4e-16)


# ---- clip, boundary, hulls ----

def test_clip_keeps_arcs_and_puts_the_box_crossings_on_the_circle():
    result = Polygon(CIRCLE).clip(Envelope({"xmin": 0, "ymin": -2, "xmax": 2, "ymax": 2}))
    assert result.area == pytest.approx(math.pi / 2, rel=1e-14)
    assert counts(result) == [(3, 2)]
    assert_node(result, (0.0, 1.0))
    assert_node(result, (0.0, -1.0))


@pytest.mark.parametrize("shape, length, expected", [
    (CIRCLE, 2 * math.pi, [(2, 2)]),
    (HALF_DISK, math.pi + 2, [(2, 1)]),
])
def test_boundary_of_curved_polygons_is_arcs(shape, length, expected):
    result = Polygon(shape).boundary()
    assert result.length == pytest.approx(length, rel=1e-14)
    assert counts(result) == expected


@pytest.mark.parametrize("shape, area, expected", [
    (CIRCLE, math.pi, [(2, 2)]),
    (HALF_DISK, math.pi / 2, [(2, 1)]),
])
def test_hull_of_curved_polygons_is_arcs(shape, area, expected):
    result = Polygon(shape).convex_hull()
    assert result.area == pytest.approx(area, rel=1e-12)
    assert counts(result) == expected


# ---- line results: joined again across the chord vertices GEOS split them at ----

@pytest.mark.parametrize("operation", ["intersect", "union"])
def test_an_arc_with_itself_is_that_one_arc(operation):
    result = getattr(Polyline(HALF), operation)(Polyline(HALF))
    assert counts(result) == [(1, 1)]
    assert result.length == pytest.approx(math.pi, rel=1e-14)
    assert parts_of(result)[0][0] == [(1.0, 0.0), (-1.0, 0.0)]


def test_clip_of_an_arc_ends_on_the_box_exactly():
    result = Polyline(HALF).clip(Envelope({"xmin": 0, "ymin": -2, "xmax": 2, "ymax": 2}))
    assert counts(result) == [(1, 1)]
    assert result.length == pytest.approx(math.pi / 2, rel=1e-14)
    assert parts_of(result)[0][0] == [(1.0, 0.0), (0.0, 1.0)]


# ---- elliptic arcs: the crossing with a line is closed form as well ----

ELLIPSE = {"curveRings": [[[-2, 0], {"a": [[2, 0], [0, 0], False, True, 0, 2, 0.5]},
                           {"a": [[-2, 0], [0, 0], False, True, 0, 2, 0.5]}]]}


@pytest.mark.parametrize("operation", [
    lambda e: e.clip(Envelope({"xmin": 1, "ymin": -2, "xmax": 3, "ymax": 2})),
    lambda e: e.intersect(Polygon({"rings": [[[1, -2], [1, 2], [3, 2], [3, -2], [1, -2]]]})),
], ids=["clip", "intersect"])
def test_an_ellipse_cut_off_by_a_line_meets_it_on_the_ellipse(operation):
    # x^2/4 + y^2 = 1 beyond x = 1: the segment 2 (pi/3 - sqrt(3)/4), its ends at (1, ±sqrt(3)/2).
    result = operation(Polygon(ELLIPSE))
    assert result.area == pytest.approx(2 * math.pi / 3 - math.sqrt(3) / 2, rel=1e-14)
    assert counts(result) == [(3, 2)]
    for y in (ROOT_THREE_QUARTERS, -ROOT_THREE_QUARTERS):
        assert_node(result, (1.0, y), within=2 * math.ulp(y))
