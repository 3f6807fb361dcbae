"""Engine calls that test one geometry again and again, as a user's loop does: the runtime core finds the
form it made of the geometry's content before, and a write through a live view between two calls (even
by the last bit of one number) must reach the next call. Every answer is shapely's on the same rings."""

import math

import pytest
import shapely

from velmor_geometry import Point, Polygon

# A square whose right edge has a vertex at every unit: the one at (10, 5) is far enough from the ring's
# ends that a key reading only a sample of the vertices would miss its moves.
SQUARE = [[0, 0], [0, 10]] + [[10, y] for y in range(10, -1, -1)] + [[0, 0]]
MIDDLE = SQUARE.index([10, 5])
# Across the square, on its right edge and beyond it: the moves of (10, 5) below decide them.
PROBES = [Point({"x": x, "y": 5.0}) for x in (-1.0, 0.5, 5.0, 9.5, 10.0, 10.5, 15.0)]


def ring_of(polygon):
    return [(c.x, c.y) for c in polygon.rings[0]]


def assert_loop_agrees(parcel):
    peer = shapely.Polygon(ring_of(parcel))
    shapely.prepare(peer)
    # Twice: the first pass makes the form, the second finds it (and its prepared form).
    for _ in range(2):
        for probe in PROBES:
            expected = peer.contains(shapely.Point(probe.x, probe.y))
            assert parcel.contains(probe) is expected, (ring_of(parcel), probe.x)
            assert probe.within(parcel) is expected


@pytest.mark.parametrize("new_x", [20.0, 9.0, math.nextafter(10.0, math.inf), math.nextafter(10.0, 0.0)])
def test_a_write_through_a_live_view_reaches_the_next_call(new_x):
    parcel = Polygon({"rings": [SQUARE]})
    assert_loop_agrees(parcel)
    # The probe (10, 5) is that vertex: moved out by one bit, the ring holds the probe.
    parcel.rings[0][MIDDLE].x = new_x
    assert_loop_agrees(parcel)
    parcel.rings[0][MIDDLE].x = 10.0
    assert_loop_agrees(parcel)


def test_equal_polygons_made_apart_answer_alike():
    ring = [[10 * math.cos(-2 * math.pi * k / 1000), 10 * math.sin(-2 * math.pi * k / 1000)] for k in range(1000)]
    first, second = Polygon({"rings": [ring + [ring[0]]]}), Polygon({"rings": [ring + [ring[0]]]})
    peer = shapely.Polygon(ring)
    for k in range(200):
        radius, angle = (9.99, 10.01)[k % 2], 0.031 * k
        probe = Point({"x": radius * math.cos(angle), "y": radius * math.sin(angle)})
        expected = peer.contains(shapely.Point(probe.x, probe.y))
        assert (first.contains(probe), second.contains(probe)) == (expected, expected)
