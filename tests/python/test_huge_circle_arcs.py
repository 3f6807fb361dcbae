"""A short arc of a huge circle keeps its chords within the chord deviation (1e-9 of the extent side
without a spatial reference) however small it is beside its radius, so lines that pass within 1e-8 of it
relate and overlay as with the true arc. Expected values are closed forms of the circle."""

import math

import pytest

from velmor_geometry import Polyline

# One unit of a circle of radius about 2^20: sagitta S over the chord from (-0.5, 0) to (0.5, 0).
S = 2.0**-23
R = (0.25 + S * S) / (2 * S)
DEVIATION = 1e-9
ARC = {"curvePaths": [[[-0.5, 0], {"c": [[0.5, 0], [0, S]]}]]}


def level_line(drop):
    """A line across the arc at `drop` below its top."""
    return Polyline({"paths": [[[-1, S - drop], [1, S - drop]]]})


def half_width(drop):
    """Half the width of the circle at `drop` below its top."""
    return math.sqrt(2 * R * drop - drop * drop)


@pytest.mark.parametrize("drop, crossing", [(1e-8, True), (-1e-8, False)])
def test_lines_within_1e8_of_the_arc_relate_as_with_the_true_arc(drop, crossing):
    arc, line = Polyline(ARC), level_line(drop)
    assert arc.intersects(line) is crossing
    assert arc.crosses(line) is crossing
    assert arc.disjoint(line) is not crossing


def test_the_crossings_lie_where_the_circle_meets_the_line_within_the_deviation():
    # The chords lie inside the circle and at most the deviation from it, so a chord meets the line
    # where the circle is between drop - deviation and drop below its top.
    drop = 1e-8
    pieces = Polyline(ARC).intersections(level_line(drop))
    assert len(pieces) == 1
    xs = sorted(x for x, _ in pieces[0].to_dict()["points"])
    ys = [y for _, y in pieces[0].to_dict()["points"]]
    assert len(xs) == 2
    assert ys == pytest.approx([S - drop] * 2, abs=1e-15)
    inner, outer = half_width(drop - DEVIATION), half_width(drop)
    assert inner * (1 - 1e-9) <= -xs[0] <= outer * (1 + 1e-9)
    assert inner * (1 - 1e-9) <= xs[1] <= outer * (1 + 1e-9)


def test_a_line_above_the_arc_keeps_its_distance():
    distance = Polyline(ARC).distance_to(level_line(-1e-8))
    assert 1e-8 * (1 - 1e-6) <= distance <= 1e-8 + DEVIATION
