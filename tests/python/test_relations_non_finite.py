"""Relations on inputs with a NaN or infinite x or y: every relation method and relation collection
function refuses them with a message naming the input, whichever side holds it, without hanging; a
point's NaN stays an empty point, as shapely's empty point relates."""

import math
import os
import subprocess
import sys
import textwrap

import pytest
import shapely

import velmor_geometry
from velmor_geometry import Geometry, Point, Polygon, Polyline

NAN, INF = math.nan, math.inf
METHODS = ["contains", "crosses", "disjoint", "equals", "intersects", "overlaps", "touches", "within"]

# Finite partners of every dimension, all meeting the hostile shapes' finite vertices, with their peers.
SQUARE = [[0, 0], [0, 10], [10, 10], [10, 0], [0, 0]]
PARTNERS = {
    "point": (Point({"x": 1, "y": 1}), shapely.Point(1, 1)),
    "line": (Polyline({"paths": [[[-5, 1], [15, 1]]]}), shapely.LineString([(-5, 1), (15, 1)])),
    "area": (Polygon({"rings": [SQUARE]}), shapely.Polygon(SQUARE)),
}


def with_bad(vertices, index, axis, value):
    """The vertices with one x (axis 0) or y (axis 1) replaced."""
    changed = [list(v) if isinstance(v, list) else v for v in vertices]
    changed[index][axis] = value
    return changed


STRAIGHT_PATH = [[0, 0], [4, 2], [8, 0]]
STRAIGHT_RING = [[1, 1], [1, 9], [9, 9], [9, 1], [1, 1]]
# Curves followed by straight segments: an arc's ends and a Bezier curve's control points must be finite
# for the curve to be read at all (test_curves_are_refused_when_read), so the hostile vertex sits on the
# straight part.
CURVED_PATH = [[0, 0], {"c": [[4, 4], [2, 3]]}, [8, 0], [9, 1], [10, 0]]
CURVED_RING = [[1, 1], {"b": [[1, 9], [-2, 3], [-2, 7]]}, [1, 9], [9, 9], [9, 1], [1, 1]]


def hostile_shapes():
    """Vertices of straight and curved paths and rings, in turn NaN, +inf or -inf in x or in y."""
    for name, key, vertices, indices in [("path", "paths", STRAIGHT_PATH, [0, 1, 2]),
                                         ("curved path", "curvePaths", CURVED_PATH, [3, 4]),
                                         ("ring", "rings", STRAIGHT_RING, [0, 1, 2, 3]),
                                         ("curved ring", "curveRings", CURVED_RING, [3, 4])]:
        for index in indices:
            for axis in (0, 1):
                for value in (NAN, INF, -INF):
                    shape = {key: [with_bad(vertices, index, axis, value)]}
                    yield pytest.param(shape, id=f"{name} vertex {index} {'xy'[axis]}={value}")
    yield pytest.param({"x": INF, "y": 1}, id="point x=inf")
    yield pytest.param({"x": 1, "y": -INF}, id="point y=-inf")
    yield pytest.param({"points": [[1, 1], [INF, 2]]}, id="multipoint x=inf")


@pytest.mark.parametrize("shape, message", [
    ({"curvePaths": [[[NAN, 0], {"c": [[4, 4], [2, 3]]}]]}, "The start point has no finite x and y"),
    ({"curvePaths": [[[0, 0], {"c": [[4, INF], [2, 3]]}]]}, "The end point has no finite x and y"),
    ({"curveRings": [[[1, 1], {"b": [[1, 9], [-2, NAN], [-2, 7]]}, [9, 1], [1, 1]]]},
     "Every point of a Bezier curve needs finite x and y"),
], ids=["arc start", "arc end", "bezier control point"])
def test_curves_are_refused_when_read(shape, message):
    with pytest.raises(Exception, match=f"^Geokern library error: 'Invalid argument: {message}'$"):
        Geometry(shape).contains(PARTNERS["area"][0])


def refusal(method, which):
    return (f"^Geokern library error: 'Invalid argument: {method.capitalize()} needs finite coordinates: the "
            f"{which} geometry has a NaN or infinite x or y'$")


@pytest.mark.parametrize("shape", list(hostile_shapes()))
def test_relations_refuse_non_finite_x_or_y_naming_the_input(shape):
    hostile = Geometry(shape)
    before = str(hostile)
    for partner, _ in PARTNERS.values():
        for method in METHODS:
            with pytest.raises(Exception, match=refusal(method, "first")):
                getattr(hostile, method)(partner)
            with pytest.raises(Exception, match=refusal(method, "second")):
                getattr(partner, method)(hostile)
        with pytest.raises(Exception, match=refusal("relate", "first")):
            hostile.relate(partner, "T********")
        with pytest.raises(Exception, match=refusal("relate", "second")):
            partner.relate(hostile, "F********")
    assert str(hostile) == before


# Each collection function and the side its elements take in the relation.
COLLECTIONS = [("contains_collection", "second"), ("crosses_collection", "second"),
               ("disjoint_from_collection", "second"), ("intersects_collection", "first"),
               ("overlaps_collection", "second"), ("touches_collection", "second"), ("within_collection", "second")]


@pytest.mark.parametrize("name, element_side", COLLECTIONS)
def test_relation_collections_refuse_a_non_finite_input(name, element_side):
    area = PARTNERS["area"][0]
    bad = {"paths": [with_bad(STRAIGHT_PATH, 1, 0, NAN)]}
    fixed_side = "first" if element_side == "second" else "second"
    with pytest.raises(Exception, match=f"needs finite coordinates: the {element_side} geometry"):
        getattr(velmor_geometry, name)(area, [bad])
    with pytest.raises(Exception, match=f"needs finite coordinates: the {fixed_side} geometry"):
        getattr(velmor_geometry, name)(Geometry(bad), [area])


# A NaN x or y makes a point empty, and a multipoint's NaN point is no point of it.
@pytest.mark.parametrize("shape, peer", [
    ({"x": NAN, "y": 1}, shapely.Point()),
    ({"x": 1, "y": NAN}, shapely.Point()),
    ({"points": [[1, 1], [NAN, 2], [3, NAN]]}, shapely.MultiPoint([(1, 1)])),
], ids=["point x", "point y", "multipoint"])
def test_nan_in_points_relates_as_empty_like_shapely(shape, peer):
    ours = Geometry(shape)
    for name, (partner, partner_peer) in PARTNERS.items():
        for method in METHODS:
            assert getattr(ours, method)(partner) is getattr(peer, method)(partner_peer), (method, name)
            assert getattr(partner, method)(ours) is getattr(partner_peer, method)(peer), (method, name)


# The path found by fuzzing: a curve, then a vertex with a huge x and a NaN y. Its ends once made the
# grouping of equal path ends loop for ever, so it runs in a child process that a hang cannot stall.
HANG = textwrap.dedent("""
    from velmor_geometry import Geometry, Point
    path = Geometry('{"hasZ":true,"hasM":true,"curvePaths":[[[8,0],{"b":[[20,0,3,4],[3,5],[7,-4]]},'
                    '[5555555555555540,"NaN"]]]}')
    try:
        path.relate(Point({"x": 5, "y": 1}), "T********")
    except Exception as error:
        print(error)
""")


def test_a_curved_path_ending_in_nan_is_refused_not_looped_on():
    finished = subprocess.run([sys.executable, "-c", HANG], capture_output=True, text=True, env=dict(os.environ),
                              timeout=300)
    assert finished.returncode == 0, finished.stderr
    assert finished.stdout.strip() == (
        "Geokern library error: 'Invalid argument: Relate needs finite coordinates: the first geometry has a NaN "
        "or infinite x or y'")
