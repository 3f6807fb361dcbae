"""Timing shared by the benchmark scripts."""

import math
import time


def best_of(repeat, run, clock=time.perf_counter):
    """The shortest time of `repeat` calls of run() by `clock`: the least disturbed run on a shared machine.
    Work done by the calling thread alone is best timed with `time.thread_time` (its CPU time), which a
    loaded machine does not stretch as it stretches wall time."""
    best = math.inf
    for _ in range(repeat):
        start = clock()
        run()
        best = min(best, clock() - start)
    return best
