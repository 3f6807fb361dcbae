"""Work on several cores: ours against shapely and pyproj on the same data, in the same run.

1. Two Python threads against one doing the same total work (speed-up = one thread's time / two
   threads' time, ideally the number of cores): `buffer` and `intersection` of 10,000-vertex polygons,
   `project` of a 100,000-point multipoint from 4326 to 3857; the peers (shapely, pyproj) beside.
2. The runtime core's worker pool: `buffer_collection` of 20,000 short polylines and `union_collection`
   of 5,000 squares with every core against GEOKERN_THREADS=1 (each in a child process, since the pool's
   size is read once), and against shapely's vectorized `buffer` (quad_segs=27, our accuracy) and
   `union_all`.

Run: PYTHONPATH=build/dev/src/python .venv/bin/python bench/threads_bench.py [--repeat N]
"""

import argparse
import json
import math
import os
import random
import subprocess
import sys
import threading
import time

import numpy as np
import pyproj
import shapely

from timing import best_of
from velmor_geometry import Geometry, MultiPoint, Polygon, Polyline

ROUNDS = 8  # calls per thread in the two-thread runs


def star(vertices, radius, x=0.0, y=0.0, phase=0.0):
    """A star-shaped ring of `vertices` vertices whose radius wavers, closed."""
    ring = []
    for i in range(vertices):
        angle = 2 * math.pi * i / vertices + phase
        r = radius * (1 + 0.05 * math.sin(37 * angle))
        ring.append([x + r * math.cos(angle), y + r * math.sin(angle)])
    return ring + [ring[0]]


def in_threads(count, work):
    """Wall time of `count` threads each running work() once, started together."""
    barrier = threading.Barrier(count + 1)

    def body():
        barrier.wait()
        work()

    threads = [threading.Thread(target=body) for _ in range(count)]
    for thread in threads:
        thread.start()
    start = time.perf_counter()
    barrier.wait()
    for thread in threads:
        thread.join()
    return time.perf_counter() - start


def two_against_one(repeat, work):
    """One thread doing 2 * ROUNDS calls against two threads doing ROUNDS each: the speed-up."""
    one = best_of(repeat, lambda: in_threads(1, lambda: [work() for _ in range(2 * ROUNDS)]))
    two = best_of(repeat, lambda: in_threads(2, lambda: [work() for _ in range(ROUNDS)]))
    return one, two


def report_threads(name, ours, peer, peer_name):
    print(f"{name:<34} ours 1 thread {ours[0]:.3f} s, 2 threads {ours[1]:.3f} s: {ours[0] / ours[1]:.2f}x | "
          f"{peer_name} {peer[0]:.3f} s, {peer[1]:.3f} s: {peer[0] / peer[1]:.2f}x | "
          f"ours / {peer_name} on 2 threads {ours[1] / peer[1]:.2f}")


def python_threads(repeat):
    ring_a = star(10_000, 100.0)
    ring_b = star(10_000, 100.0, 30.0, 10.0, 0.01)
    a, b = Polygon({"rings": [ring_a]}), Polygon({"rings": [ring_b]})
    sa, sb = shapely.Polygon(ring_a), shapely.Polygon(ring_b)
    report_threads("buffer, 10,000-vertex polygon", two_against_one(repeat, lambda: a.buffer(1.0)),
                   two_against_one(repeat, lambda: shapely.buffer(sa, 1.0, quad_segs=27)), "shapely")
    report_threads("intersection, 10,000 vertices", two_against_one(repeat, lambda: a.intersect(b)),
                   two_against_one(repeat, lambda: shapely.intersection(sa, sb)), "shapely")

    rng = random.Random(3)
    lons = np.array([rng.uniform(-170, 170) for _ in range(100_000)])
    lats = np.array([rng.uniform(-80, 80) for _ in range(100_000)])
    points = MultiPoint({"points": np.column_stack([lons, lats]).tolist(), "spatialReference": {"wkid": 4326}})
    target = {"wkid": 3857}
    transformer = pyproj.Transformer.from_crs(4326, 3857, always_xy=True)
    points.project(target)  # the operation is made once per thread, outside the timing
    report_threads("project, 100,000-point multipoint", two_against_one(repeat, lambda: points.project(target)),
                   two_against_one(repeat, lambda: transformer.transform(lons, lats)), "pyproj")


def collection_inputs():
    rng = random.Random(11)
    lines = []
    for _ in range(20_000):
        x, y = rng.uniform(0, 1000), rng.uniform(0, 1000)
        lines.append([[x, y], [x + rng.uniform(0.5, 3), y + rng.uniform(-1, 1)], [x + 4, y + 2]])
    squares = []
    for _ in range(5_000):
        x, y, side = rng.uniform(0, 1000), rng.uniform(0, 1000), rng.uniform(2, 20)
        squares.append([[x, y], [x, y + side], [x + side, y + side], [x + side, y], [x, y]])
    return lines, squares


def ours_in_child(repeat, threads):
    """Seconds of our two collection functions in a child process with GEOKERN_THREADS=threads (or the
    machine's default for None)."""
    environment = dict(os.environ)
    environment.pop("GEOKERN_THREADS", None)
    if threads is not None:
        environment["GEOKERN_THREADS"] = str(threads)
    finished = subprocess.run([sys.executable, __file__, "--child", "--repeat", str(repeat)], env=environment,
                              capture_output=True, text=True, check=True)
    return json.loads(finished.stdout)


def child(repeat):
    lines, squares = collection_inputs()
    polylines = [Polyline({"paths": [line]}) for line in lines]
    polygons = [Polygon({"rings": [ring]}) for ring in squares]
    print(json.dumps({
        "buffer": best_of(repeat, lambda: Geometry.buffer_collection(polylines, [1.0], False)),
        "union": best_of(repeat, lambda: Geometry.union_collection(polygons)),
    }))


def collections(repeat):
    lines, squares = collection_inputs()
    shapely_lines = shapely.linestrings(lines)
    shapely_squares = shapely.polygons(squares)
    peer = {
        "buffer": best_of(repeat, lambda: shapely.buffer(shapely_lines, 1.0, quad_segs=27)),
        "union": best_of(repeat, lambda: shapely.union_all(shapely_squares)),
    }
    sequential = ours_in_child(repeat, 1)
    spread = ours_in_child(repeat, None)
    labels = {"buffer": "buffer_collection, 20,000 polylines", "union": "union_collection, 5,000 squares"}
    for key, label in labels.items():
        print(f"{label:<38} GEOKERN_THREADS=1 {sequential[key]:.3f} s, all {os.cpu_count()} cores "
              f"{spread[key]:.3f} s: {sequential[key] / spread[key]:.2f}x | shapely {peer[key]:.3f} s | "
              f"ours (all cores) / shapely {spread[key] / peer[key]:.2f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--child", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.child:
        return child(args.repeat)
    print(f"{os.cpu_count()} cores; load average {os.getloadavg()[0]:.1f}")
    python_threads(args.repeat)
    collections(args.repeat)


if __name__ == "__main__":
    main()
