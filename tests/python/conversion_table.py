"""A table of geometries of every kind, dimensionality and curve type, with NaN, empty geometries, several
parts and spatial references, and what each becomes on its way through the runtime core and back. The
roads test runs it in child interpreters, one on each road; it needs nothing but the module."""

import itertools
import json
import math
import sys

DIMS = {"xy": (False, False), "z": (True, False), "m": (False, True), "zm": (True, True)}
REFERENCES = [None, {"wkid": 4326}]


def vertex(x, y, has_z, has_m, index=0):
    """A vertex with z and m as the dimensionality asks; every third m is NaN (a missing measure)."""
    extra = []
    if has_z:
        extra.append(10.0 + index)
    if has_m:
        extra.append(math.nan if index % 3 == 2 else 100.0 + index)
    return [float(x), float(y)] + extra


def with_dims(geometry, has_z, has_m, reference):
    if has_z:
        geometry["hasZ"] = True
    if has_m:
        geometry["hasM"] = True
    if reference is not None:
        geometry["spatialReference"] = reference
    return geometry


def curve_items(kind, start, has_z, has_m, index):
    """One curved segment from `start`, of the kind asked, in the dictionary form."""
    x, y = start[0], start[1]
    if kind == "interior":
        return {"c": [vertex(x + 4, y, has_z, has_m, index), [x + 2, y + 1.5]]}
    if kind == "center":
        return {"a": [vertex(x + 4, y, has_z, has_m, index), [x + 2, y], True, False]}
    if kind == "elliptic":
        return {"a": [vertex(x + 4, y, has_z, has_m, index), [x + 2, y], False, True, 0.0, 2.0, 0.5]}
    return {"b": [vertex(x + 4, y, has_z, has_m, index), [x + 1, y + 2], [x + 3, y - 2]]}


CURVES = ["interior", "center", "elliptic", "bezier"]


def curve_path(kind, has_z, has_m, x0=0.0):
    first = vertex(x0, 0, has_z, has_m, 0)
    middle = vertex(x0 + 1, 1, has_z, has_m, 1)
    curve = curve_items(kind, middle, has_z, has_m, 2)
    last = vertex(x0 + 9, 3, has_z, has_m, 3)
    return [first, middle, curve, last]


def curve_ring(kind, has_z, has_m, curved_closing):
    """A ring with a curve inside it, and optionally a Bezier closing segment back to the first vertex."""
    first = vertex(0, 0, has_z, has_m, 0)
    ring = [first, vertex(0, 6, has_z, has_m, 1), vertex(4, 6, has_z, has_m, 2)]
    ring.append(curve_items(kind, ring[-1], has_z, has_m, 3))
    ring.append(vertex(8, 0, has_z, has_m, 4))
    if curved_closing:
        ring.append({"b": [list(first), [6, -2], [2, -2]]})
    return ring


def straight_path(has_z, has_m, offset, count=4):
    return [vertex(offset + i, (i * i) % 5, has_z, has_m, i) for i in range(count)]


def square(has_z, has_m, x0, y0, size, clockwise=True):
    corners = [(0, 0), (0, 1), (1, 1), (1, 0)] if clockwise else [(0, 0), (1, 0), (1, 1), (0, 1)]
    ring = [vertex(x0 + size * a, y0 + size * b, has_z, has_m, i) for i, (a, b) in enumerate(corners)]
    return ring + [list(ring[0])]


def table():
    """(row id, dictionary, whether the round trip must give the dictionary back exactly)."""
    rows = []
    for (dims_name, (has_z, has_m)), reference in itertools.product(DIMS.items(), REFERENCES):
        tag = f"{dims_name}-{'sr' if reference else 'nosr'}"

        def row(name, geometry, exact=False):
            rows.append((f"{name}-{tag}", with_dims(geometry, has_z, has_m, reference), exact))

        point = {"x": 1.5, "y": -2.5}
        if has_z:
            point["z"] = 3.0
        if has_m:
            point["m"] = math.nan
        if reference is not None:
            point["spatialReference"] = reference
        rows.append((f"point-{tag}", point, False))
        row("multipoint", {"points": [vertex(i, -i, has_z, has_m, i) for i in range(7)]}, exact=True)
        row("multipoint-empty", {"points": []})
        row("multipoint-nan-xy", {"points": [vertex(1, 2, has_z, has_m), [math.nan, math.nan] +
                                             vertex(0, 0, has_z, has_m, 1)[2:]]})
        row("polyline-parts", {"paths": [straight_path(has_z, has_m, 0), straight_path(has_z, has_m, 10, 2),
                                         straight_path(has_z, has_m, 20, 40)]}, exact=True)
        row("polyline-empty", {"paths": []})
        row("polygon-hole", {"rings": [square(has_z, has_m, 0, 0, 10), square(has_z, has_m, 2, 2, 3, False),
                                       square(has_z, has_m, 20, 0, 5)]})
        row("polygon-empty", {"rings": []})
        for kind in CURVES:
            row(f"polyline-{kind}", {"paths": [straight_path(has_z, has_m, 50)],
                                     "curvePaths": [curve_path(kind, has_z, has_m),
                                                    curve_path(kind, has_z, has_m, 30.0)]})
            for closing in (False, True):
                row(f"polygon-{kind}-{'curved' if closing else 'straight'}-closing",
                    {"rings": [square(has_z, has_m, 20, 20, 4)],
                     "curveRings": [curve_ring(kind, has_z, has_m, closing)]})
        envelope = {"xmin": -1.0, "ymin": -2.0, "xmax": 3.0, "ymax": 4.0}
        if has_z:
            envelope.update(zmin=1.0, zmax=2.0)
        if has_m:
            envelope.update(mmin=5.0, mmax=6.0)
        if reference is not None:
            envelope["spatialReference"] = reference
        rows.append((f"envelope-{tag}", envelope, False))
    return rows


def outcomes():
    """What each row becomes on this process's road: through the engine and back, and read from text."""
    from velmor_geometry import Geometry

    results = {}
    for name, geometry, _ in table():
        value = Geometry(geometry)
        moved = value.move_relative(0.0, 0.0)
        results[name] = {"moved": moved.to_dict(), "text": Geometry(str(value)).to_dict(),
                         "extent": list(value.extent), "json": str(moved)}
    return results


def canonical(results):
    """NaN compares equal to itself once written as text."""
    return json.loads(json.dumps(results), parse_constant=lambda name: name)


if __name__ == "__main__":
    json.dump(outcomes(), sys.stdout)
