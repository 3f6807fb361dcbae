"""The engine on several threads: the runtime core's worker pool gives the sequential results bit for bit
and reports the failure of the first failing element; the interpreter lock is released around engine
calls, so Python threads that edit shared geometries while others compute on them must see no crash,
no poisoned lock, and only answers the engine gives for some state the geometry had."""

import json
import os
import random
import subprocess
import sys

import pytest

import velmor_geometry
from velmor_geometry import Point, Polygon, Polyline

# Threads started together, switching as often as the interpreter allows.
from test_geometry_threads import frequent_thread_switches, run_together  # noqa: F401

# Big enough that every whole-vector function spreads its work over the pool.
TABLE_SIZE = 9000

TABLE_SCRIPT = r"""
import json, random, sys
import velmor_geometry
from velmor_geometry import Point, Polygon, Polyline

def table(size):
    generator = random.Random(5)
    lines, squares, points = [], [], []
    for i in range(size):
        x, y = generator.uniform(0, 1000), generator.uniform(0, 1000)
        z = {"hasZ": True} if i % 3 == 0 else {}
        vertex = lambda a, b: [a, b, generator.uniform(-5, 5)] if z else [a, b]
        if i % 7 == 0:
            # a true curve: a circular arc through an interior point
            lines.append(Polyline({**z, "curvePaths": [[vertex(x, y), {"c": [vertex(x + 4, y), vertex(x + 2, y + 1.5)]}]]}))
        else:
            lines.append(Polyline({**z, "paths": [[vertex(x, y), vertex(x + generator.uniform(0.5, 3), y + 1), vertex(x + 4, y + 2)]]}))
        side = generator.uniform(1, 20)
        squares.append(Polygon({"rings": [[[x, y], [x, y + side], [x + side, y + side], [x + side, y], [x, y]]]}))
        points.append(Point({"x": x, "y": y, "m": float(i)}))
    return lines, squares, points

lines, squares, points = table(int(sys.argv[1]))
distances = [0.5 + (i % 5) * 0.25 for i in range(len(lines))]
results = {
    "buffers": [g.JSON for g in velmor_geometry.buffer_collection(lines, distances)],
    "buffer_union": [g.JSON for g in velmor_geometry.buffer_collection(lines[:3000], [0.75], True)],
    "union": velmor_geometry.Geometry.union_collection(squares).JSON,
    "hulls": [g.JSON for g in velmor_geometry.Geometry.convex_hull_collection(lines, False)],
    "extent": velmor_geometry.Geometry.combine_extents_collection(points + lines).JSON,
    "projected": velmor_geometry.MultiPoint({"points": [[p.x / 6 - 80, p.y / 12 - 40] for p in points] * 5,
                                             "spatialReference": {"wkid": 4326}}).project({"wkid": 3857}).JSON,
}
print(json.dumps(results))
"""


def run_with_threads(threads, script, *arguments):
    environment = dict(os.environ, GEOKERN_THREADS=str(threads))
    finished = subprocess.run([sys.executable, "-c", script, *map(str, arguments)], env=environment,
                              capture_output=True, text=True, timeout=600)
    assert finished.returncode == 0, finished.stderr
    return json.loads(finished.stdout)


def test_the_worker_pool_gives_the_sequential_results_bit_for_bit():
    sequential = run_with_threads(1, TABLE_SCRIPT, TABLE_SIZE)
    spread = run_with_threads(4, TABLE_SCRIPT, TABLE_SIZE)
    assert sequential.keys() == spread.keys()
    for name in sequential:
        assert spread[name] == sequential[name], name
    # The sequential road itself answers as one call per element does.
    assert len(sequential["buffers"]) == TABLE_SIZE


FAILURE_SCRIPT = r"""
import json, sys
import velmor_geometry
from velmor_geometry import Polyline

def line(x):
    return Polyline({"paths": [[[x, 1.0], [x + 2.0, 3.0]]]})

def outcome(geometries, distance):
    try:
        velmor_geometry.buffer_collection(geometries, [distance])
    except Exception as error:
        return [type(error).__name__, str(error)]
    return None

first, second = json.loads(sys.argv[1])
lines = [line(float(i)) for i in range(3000)]
lines[1100] = line(first)
lines[2300] = line(second)
print(json.dumps({
    "collection": outcome(lines, 1e-5),
    "alone": [outcome([line(first)], 1e-5), outcome([line(second)], 1e-5)],
}))
"""


# Coordinates whose spacing is coarser than the distance, and coordinates beyond the range of buffers:
# each refusal words its own reason, so the message shows which element failed.
@pytest.mark.parametrize("first, second", [(1e12, 1e200), (1e200, 1e14), (1e14, 1e12)])
def test_the_first_failing_element_is_reported_with_any_number_of_workers(first, second):
    for threads in (1, 2, 4):
        result = run_with_threads(threads, FAILURE_SCRIPT, json.dumps([first, second]))
        first_alone, second_alone = result["alone"]
        assert first_alone is not None and second_alone is not None and first_alone != second_alone
        assert result["collection"] == first_alone, threads


PROJECTION_FAILURE_SCRIPT = r"""
import sys
from velmor_geometry import MultiPoint
points = [[float(i % 360) - 180, float(i % 170) - 85] for i in range(50000)]
points[int(sys.argv[1])] = [10.0, 91.0]  # beyond the pole: no image
points[int(sys.argv[2])] = [10.0, 1000.0]
try:
    MultiPoint({"points": points, "spatialReference": {"wkid": 4326}}).project({"wkid": 3857})
except Exception as error:
    print(str(error))
"""


# The two points fall in different runs of the worker pool; the sequential rule names the first.
def test_a_big_projection_names_the_first_point_that_has_no_image():
    for threads in (1, 4):
        environment = dict(os.environ, GEOKERN_THREADS=str(threads))
        finished = subprocess.run([sys.executable, "-c", PROJECTION_FAILURE_SCRIPT, "20000", "45000"],
                                  env=environment, capture_output=True, text=True, timeout=600)
        assert finished.returncode == 0, finished.stderr
        assert "Point 20000 (1e+01, 91) cannot be projected" in finished.stdout, (threads, finished.stdout)


SQUARE_4326 = Polygon({"rings": [[[0, 0], [0, 10], [10, 10], [10, 0], [0, 0]]], "spatialReference": {"wkid": 4326}})
INSIDE = Point({"x": 5, "y": 5, "spatialReference": {"wkid": 4326}})
OUTSIDE = Point({"x": 50, "y": 50, "spatialReference": {"wkid": 4326}})


def other_system(wkid):
    return Point({"x": 5, "y": 5, "spatialReference": {"wkid": wkid}})


def library_error(call):
    with pytest.raises(Exception) as raised:
        call()
    return type(raised.value), str(raised.value)


def test_a_loop_over_several_batches_reports_the_first_failing_element():
    elements = [INSIDE] * 3000
    elements[1500] = other_system(3857)
    elements[2600] = other_system(32631)
    alone = library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, [elements[1500]]))
    later = library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, [elements[2600]]))
    assert alone != later
    assert library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, elements)) == alone
    assert library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, tuple(elements))) == alone


def test_a_decision_in_a_later_batch_wins_over_failures_after_it():
    elements = [INSIDE] * 3000
    elements[2100] = OUTSIDE          # decides contains_collection: False
    elements[2200] = other_system(3857)  # an engine failure after the decision
    elements[2900] = "not a geometry"    # a conversion failure after it
    assert velmor_geometry.contains_collection(SQUARE_4326, elements) is False
    elements[2100] = INSIDE
    assert library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, elements)) == library_error(
        lambda: velmor_geometry.contains_collection(SQUARE_4326, [elements[2200]]))


def test_a_conversion_failure_comes_after_the_engine_failures_before_it():
    elements = [INSIDE] * 2000
    elements[1200] = 7
    conversion = library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, [7]))
    assert library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, elements)) == conversion
    elements[1100] = other_system(3857)
    engine = library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, [elements[1100]]))
    assert library_error(lambda: velmor_geometry.contains_collection(SQUARE_4326, elements)) == engine


ROUNDS = 150
XS = (10.0, 14.0, 20.0)


def shape_with(x):
    """A 200-vertex polygon whose vertex 1 sits at (x, 10): its area grows with x."""
    ring = [[0.0, 0.0], [x, 10.0]] + [[10.0 + 5 * (i / 197), 10.0 - 10 * (i / 197)] for i in range(198)] + [[0.0, 0.0]]
    return Polygon({"rings": [ring]})


def test_engine_calls_beside_edits_through_live_views(frequent_thread_switches):  # noqa: F811
    shared = shape_with(XS[0])
    clip = Polygon({"rings": [[[-1, -1], [-1, 11], [12, 11], [12, -1], [-1, -1]]]})
    # The engine's answers on every state the shared polygon can be in, computed before the threads run.
    states = [shape_with(x) for x in XS]
    areas = {s.area for s in states}
    buffered = {s.buffer(0.5).area for s in states}
    clipped = {s.intersect(clip).area for s in states}
    lists = {tuple(g.area for g in velmor_geometry.buffer_collection([s] * 3, [0.5])) for s in states}
    seen = {"area": set(), "buffer": set(), "intersection": set(), "collection": set()}

    def edit(index):
        vertex = shared.rings[0][1]
        for round_ in range(ROUNDS):
            vertex.x = XS[(index + round_) % len(XS)]

    def compute(_):
        for _ in range(ROUNDS // 3):
            seen["area"].add(shared.area)
            seen["buffer"].add(shared.buffer(0.5).area)
            seen["intersection"].add(shared.intersect(clip).area)
            seen["collection"].add(tuple(g.area for g in velmor_geometry.buffer_collection([shared] * 3, [0.5])))

    def work(index):
        (edit if index % 2 == 0 else compute)(index)

    assert run_together(work) == []
    assert seen["area"] <= areas and seen["buffer"] <= buffered and seen["intersection"] <= clipped
    # Each element of a collection is converted at one moment, so each belongs to some state.
    per_element = {a for answers in lists for a in answers}
    assert all(set(answers) <= per_element for answers in seen["collection"])
    # The lock is not poisoned: the geometry reads and writes as before.
    shared.rings[0][1].x = XS[1]
    assert shared.area == shape_with(XS[1]).area
