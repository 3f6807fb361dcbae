"""Geometries cross between the module and the runtime core by one of two roads: the bulk road (whole
columns per call) when the core has it, vertex by vertex otherwise or when GEOMETRY_LIB_NO_BULK is set.
Every row of a generated table (conversion_table.py) goes both ways through the core on each road, each road
in its own interpreter whose sys.prefix holds the library this build made; the results must be identical,
and the straight rows must come back exactly as they went in."""

import json
import os
import pathlib
import shutil
import subprocess
import venv

import pytest

import velmor_geometry
from conversion_table import canonical, table
from geokern_engine import library_path

HERE = pathlib.Path(__file__).resolve().parent
MODULE_DIR = pathlib.Path(velmor_geometry.__file__).resolve().parent
BULK_FUNCTIONS = {"GK_MutablePart_addPointColumns", "GK_MutablePointCollection_addPointColumns",
                  "GK_Geometry_getPartColumnSizes", "GK_Geometry_readPartColumns"}


@pytest.fixture(scope="module")
def prefix(tmp_path_factory) -> pathlib.Path:
    """A bare environment whose sys.prefix holds the built library, which the import then loads."""
    directory = tmp_path_factory.mktemp("roads") / "prefix"
    venv.create(directory, symlinks=True, with_pip=False)
    shutil.copy(library_path(), directory / "libgeokern.so")
    return directory


def outcomes_on_road(prefix: pathlib.Path, bulk: bool) -> dict:
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("GEOMETRY_LIB_PATH", "GEOMETRY_LIB_NO_BULK")}
    environment["PYTHONPATH"] = os.pathsep.join([str(MODULE_DIR), str(HERE)])
    if not bulk:
        environment["GEOMETRY_LIB_NO_BULK"] = "1"
    done = subprocess.run([str(prefix / "bin" / "python"), str(HERE / "conversion_table.py")], env=environment,
                          capture_output=True, text=True, check=True, timeout=600)
    return canonical(json.loads(done.stdout, parse_constant=float))


@pytest.fixture(scope="module")
def bulk_road(prefix):
    return outcomes_on_road(prefix, bulk=True)


@pytest.fixture(scope="module")
def per_vertex_road(prefix):
    return outcomes_on_road(prefix, bulk=False)


def test_the_library_offers_the_bulk_road():
    listed = subprocess.run(["nm", "-D", "--defined-only", str(library_path())], capture_output=True,
                            text=True, check=True).stdout
    assert BULK_FUNCTIONS <= {line.split()[-1] for line in listed.splitlines() if line.strip()}


@pytest.mark.parametrize("name, geometry, exact", table(), ids=[row[0] for row in table()])
def test_both_roads_give_identical_results(name, geometry, exact, bulk_road, per_vertex_road):
    assert bulk_road[name] == per_vertex_road[name]
    if exact:
        # A straight geometry comes back as it went in, number for number.
        assert bulk_road[name]["moved"] == canonical(geometry)
