"""Curves that coincide are one curve: arcs of one circle or ellipse and one Bezier curve, from whichever
inputs and running either way, relate and overlay as coincident straight segments do. Expected values are
closed forms; the parcel map's relations are checked beside shapely on the same parcels densified at one
common set of angles (so that shapely, too, sees shared edges)."""

import itertools
import math

import pytest

from velmor_geometry import Geometry, Polygon, Polyline

shapely = pytest.importorskip("shapely")
from shapely.geometry import Polygon as ShapelyPolygon  # noqa: E402

HALF = {"curvePaths": [[[1, 0], {"c": [[-1, 0], [0, 1]]}]]}
QUARTER = {"curvePaths": [[[1, 0], {"c": [[0, 1], [math.sqrt(.5), math.sqrt(.5)]]}]]}
REVERSED_HALF = {"curvePaths": [[[-1, 0], {"c": [[1, 0], [0, 1]]}]]}
CIRCLE = {"curveRings": [[[1, 0], {"c": [[-1, 0], [0, -1]]}, {"c": [[1, 0], [0, 1]]}]]}
HALF_DISK = {"curveRings": [[[-1, 0], {"c": [[1, 0], [0, 1]]}, [-1, 0]]]}
CAP = {"curveRings": [[[-1, 0], [-1, 1], [1, 1], [1, 0], {"c": [[-1, 0], [0, 1]]}]]}
TWO_QUARTERS = {"curvePaths": [[[1, 0], {"c": [[0, 1], [math.sqrt(.5), math.sqrt(.5)]]},
                                {"c": [[-1, 0], [-math.sqrt(.5), math.sqrt(.5)]]}]]}


def shape(form):
    return Polygon(form) if "curveRings" in form or "rings" in form else Polyline(form)


RELATIONS = [
    ("contains", HALF, QUARTER, True),
    ("within", QUARTER, HALF, True),
    ("crosses", HALF, QUARTER, False),
    ("equals", HALF, REVERSED_HALF, True),
    ("equals", HALF, QUARTER, False),
    ("equals", TWO_QUARTERS, REVERSED_HALF, True),
    ("touches", HALF, CIRCLE, True),
    ("crosses", HALF, CIRCLE, False),
    ("touches", HALF_DISK, CAP, True),
    ("overlaps", HALF_DISK, CAP, False),
    ("within", HALF_DISK, CIRCLE, True),
    ("touches", CAP, CIRCLE, True),
]


@pytest.mark.parametrize("name, a, b, expected", RELATIONS)
def test_relations_of_the_table(name, a, b, expected):
    assert getattr(shape(a), name)(shape(b)) is expected


# (operation, a, b, length, area and rings of a polygon result)
OVERLAYS = [
    ("intersect", HALF, QUARTER, math.pi / 2, None, None),
    ("difference", HALF, QUARTER, math.pi / 2, None, None),
    ("union", HALF, QUARTER, math.pi, None, None),
    ("intersect", HALF, HALF, math.pi, None, None),
    ("union", HALF, REVERSED_HALF, math.pi, None, None),
    ("intersect", HALF, CIRCLE, math.pi, None, None),
    ("intersect", HALF_DISK, CAP, 0, 0, 0),
    ("union", HALF_DISK, CAP, 6, 2, 1),
    ("difference", CAP, CIRCLE, 4 + math.pi, 2 - math.pi / 2, 2),  # two pieces meeting at (0, 1)
]


@pytest.mark.parametrize("operation, a, b, length, area, rings", OVERLAYS)
def test_overlays_of_the_table(operation, a, b, length, area, rings):
    result = getattr(shape(a), operation)(shape(b))
    assert result.length == pytest.approx(length, rel=1e-12, abs=1e-12)
    if area is not None:
        assert result.area == pytest.approx(area, rel=1e-12, abs=1e-12)
        form = result.to_dict()
        assert len(form.get("rings", []) + form.get("curveRings", [])) == rings


def test_intersections_of_two_arcs_of_one_circle_are_a_line_of_the_shared_arc():
    pieces = shape(HALF).intersections(shape(QUARTER))
    assert [type(piece).__name__ for piece in pieces] == ["Polyline"]
    assert pieces[0].length == pytest.approx(math.pi / 2, rel=1e-12)


def test_polygons_sharing_an_elliptic_arc_touch_and_unite_into_the_rectangle():
    h = math.sqrt(3) / 2
    segment = Polygon({"curveRings": [[[1, h], {"a": [[1, -h], [0, 0], True, True, 0, 2, 0.5]}, [1, h]]]})
    rest = Polygon({"curveRings": [[[1, -h], {"a": [[1, h], [0, 0], True, False, 0, 2, 0.5]},
                                    [3, h], [3, -h], [1, -h]]]})
    assert segment.area == pytest.approx(2 * math.pi / 3 - h, rel=1e-12)
    assert segment.touches(rest) and not segment.overlaps(rest)
    assert segment.intersect(rest).is_empty
    united = segment.union(rest)
    assert united.area == pytest.approx(4 * h, rel=1e-12)
    assert len(united.to_dict().get("rings", []) + united.to_dict().get("curveRings", [])) == 1


def test_a_bezier_shared_by_two_polylines_is_one_curve():
    forward = Polyline({"curvePaths": [[[0, 0], {"b": [[3, 0], [1, 2], [2, -2]]}]]})
    backward = Polyline({"curvePaths": [[[3, 0], {"b": [[0, 0], [2, -2], [1, 2]]}]]})
    longer = Polyline({"curvePaths": [[[3, 5], [3, 0], {"b": [[0, 0], [2, -2], [1, 2]]}]]})
    assert forward.equals(backward) and not forward.crosses(backward)
    assert forward.within(longer)
    assert forward.intersect(backward).length == pytest.approx(forward.length, rel=1e-12)
    assert longer.difference(forward).length == pytest.approx(5, rel=1e-12)


def test_one_arc_read_from_two_texts_is_one_arc():
    # The centre of the first is computed from three points, that of the second given: they differ in
    # their last bits.
    through = Polyline({"curvePaths": [[[1.1, 0.2], {"c": [[-0.9, 0.2], [0.1, 1.2]]}]]})
    centred = Polyline({"curvePaths": [[[-0.9, 0.2], {"a": [[1.1, 0.2], [0.1, 0.2], False, True]}]]})
    assert through.equals(centred) and not through.crosses(centred)
    assert through.intersect(centred).length == pytest.approx(math.pi, rel=1e-12)
    assert through.union(centred).length == pytest.approx(math.pi, rel=1e-12)


RADII = (0, 4, 7, 10)
SECTORS = (4, 8, 8)


def parcel_map():
    """A disk of radius 10 cut at radii 4 and 7 into an inner disk of 4 sectors and two rings of 8: 20
    parcels, as (OvraJSON dict, shapely polygon on a common grid of 1/64 turn)."""
    def at(r, step, of):
        angle = 2 * math.pi * (step % of) / of  # a full turn is angle 0 again, bit for bit
        return [r * math.cos(angle), r * math.sin(angle)]

    def arc(to, clockwise):
        return {"a": [to, [0, 0], True, clockwise]}

    def dense(r, s, count, forward):
        steps = range(s * 64 // count, (s + 1) * 64 // count + 1)
        points = [at(r, k, 64) for k in steps]
        return points if forward else points[::-1]

    parcels = []
    for ring, count in enumerate(SECTORS):
        r0, r1 = RADII[ring], RADII[ring + 1]
        for s in range(count):
            outer0, outer1 = at(r1, s, count), at(r1, s + 1, count)
            if r0 == 0:
                form = [outer1, arc(outer0, True), [0, 0], outer1]
                peer = dense(r1, s, count, False) + [[0, 0]]
            else:
                form = [outer1, arc(outer0, True), at(r0, s, count), arc(at(r0, s + 1, count), False), outer1]
                peer = dense(r1, s, count, False) + dense(r0, s, count, True)
            parcels.append((Polygon({"curveRings": [form]}), ShapelyPolygon(peer)))
    return parcels


def test_parcel_map_relates_as_shapely_and_unites_into_the_disk():
    parcels = parcel_map()
    assert len(parcels) == 20
    for (a, peer_a), (b, peer_b) in itertools.combinations(parcels, 2):
        assert a.touches(b) is peer_a.touches(peer_b)
        assert not a.overlaps(b) and not peer_a.overlaps(peer_b)
    united = Geometry.union_collection([p for p, _ in parcels])
    assert united.area == pytest.approx(100 * math.pi, rel=1e-12)
    assert len(united.to_dict().get("curveRings", [])) == 1
