"""What the scripts of tools/ take from their environment, as ./run and ./test do."""

import os
import subprocess

import pytest

from tools.drive.client import ROOT


@pytest.mark.parametrize(
    "settings, jobs",
    [
        ({}, subprocess.run(["nproc"], capture_output=True, text=True, check=True).stdout.strip()),
        ({"VANTOR_JOBS": "3"}, "3"),
        ({"VANTOR_JOBS": "3", "CMAKE_BUILD_PARALLEL_LEVEL": "5"}, "5"),
    ],
)
def test_the_build_takes_as_many_jobs_as_the_run_and_the_tests(tmp_path, settings, jobs):
    # A cmake that notes the jobs that it would build with, for a preset whose folder is not there.
    (tmp_path / "cmake").write_text('#!/bin/sh\necho "${CMAKE_BUILD_PARALLEL_LEVEL-unset}" >>"$NOTES"\n')
    (tmp_path / "cmake").chmod(0o755)
    outside = {"VANTOR_JOBS", "CMAKE_BUILD_PARALLEL_LEVEL"}
    environment = {key: value for key, value in os.environ.items() if key not in outside}
    environment.update(settings, PATH=f"{tmp_path}:{os.environ['PATH']}", NOTES=str(tmp_path / "notes"))
    subprocess.run([ROOT / "tools/build", "no-such-preset"], env=environment, check=True)
    assert (tmp_path / "notes").read_text().split() == [jobs, jobs]
    assert not (ROOT / "build/no-such-preset").exists()
