"""The buffers of examples/dask_buffer.py on threads: since the engine computes without the interpreter
lock, Dask's threaded scheduler (and a plain thread pool) uses every core with no pickling at all.
Prints the time of one thread, of two threads, and of Dask's process scheduler on the same bag; the
figures of every partition must be the same for all three.

    python examples/dask_threads.py                  # 100,000 line strings
    python examples/dask_threads.py --count 400000
"""

import argparse
from concurrent.futures import ThreadPoolExecutor
import time
from typing import Any, Callable

import dask
import dask.bag

from dask_buffer import buffer_partition, make_wkb


def timed(run: Callable[[], list[Any]]) -> tuple[float, list[Any]]:
    start = time.perf_counter()
    result = run()
    return time.perf_counter() - start, result


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=100_000, help="how many geometries (default 100,000)")
    parser.add_argument("--partitions", type=int, default=16, help="how many partitions (default 16)")
    arguments = parser.parse_args()
    wkbs = make_wkb(arguments.count)
    size = -(-len(wkbs) // arguments.partitions)
    partitions = [wkbs[i:i + size] for i in range(0, len(wkbs), size)]
    buffer_partition(partitions[0][:100])  # the runtime core loads outside the timing

    runs: dict[str, tuple[float, list[Any]]] = {}
    for threads in (1, 2):
        with ThreadPoolExecutor(threads) as pool:
            runs[f"thread pool, {threads} thread{'s' if threads > 1 else ''}"] = timed(
                lambda: [f for figures in pool.map(buffer_partition, partitions) for f in figures])
    bag = dask.bag.from_sequence(wkbs, npartitions=arguments.partitions)
    for scheduler in ("threads", "processes"):
        with dask.config.set(scheduler=scheduler, num_workers=2):
            runs[f"Dask, 2 {scheduler}"] = timed(lambda: bag.map_partitions(buffer_partition).compute())

    base = runs["thread pool, 1 thread"][0]
    for name, (seconds, figures) in runs.items():
        total = sum(f[1] for f in figures)
        print(f"{name:<26} {seconds:.2f} s (speed-up {base / seconds:.2f}) for {sum(f[0] for f in figures)} "
              f"buffers, total area {total:.6f}")
    first = runs["thread pool, 1 thread"][1]
    if any(figures != first for _, figures in runs.values()):
        raise SystemExit("the partitions' figures differ between the runs")


if __name__ == "__main__":
    main()
