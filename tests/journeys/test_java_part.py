"""Starts with damaged files of the Java part, as a full disk or a broken copy leaves them.

The VM maps its class archive on trust and dies of a damaged one, so the launcher leaves such an archive out with one
line and starts without it. A jar that is missing or broken stops the start with one line that names it.
"""

import os
import shutil
import subprocess

import pytest
from account import LOGIN

from tools.drive.client import DRIVER, App, DriverError

BUILD = DRIVER.parent
ARCHIVE = BUILD / "vantor.jsa"
CLASS_PATH = (BUILD / "vantor.jsa.sum").read_text().splitlines()[1]
JAR = BUILD / "vantor.jar"


def foreign_archive(folder):
    """An archive that the VM made for the same classes in another place, with its own lines beside it."""
    jar = shutil.copy(JAR, folder)
    class_path = ":".join([jar, *CLASS_PATH.split(":")[1:]])
    archive = folder / "foreign.jsa"
    java = ["java", f"-XX:ArchiveClassesAtExit={archive}", "-Xlog:cds=off", "-Xlog:cds+dynamic=off"]
    boot = [f"-Xbootclasspath/a:{class_path}", "-Djava.class.path="]
    subprocess.run([*java, "-Djava.awt.headless=true", *boot, "com.adapter.ClassArchive", jar], check=True)
    script = BUILD.parents[1] / "platform/desktop/ArchiveSum.cmake"
    subprocess.run(["cmake", f"-Darchive={archive}", f"-Dclass_path={class_path}", "-P", script], check=True)
    return archive


def damaged_archive(kind, folder):
    """A copy of the build's archive, damaged, with the build's lines beside it."""
    whole = ARCHIVE.read_bytes()
    content = {
        "truncated": whole[: len(whole) // 2],
        "empty": b"",
        "random": os.urandom(len(whole)),
        "one byte changed": whole[:1000] + bytes([whole[1000] ^ 1]) + whole[1001:],
        "zeroed in its time": bytes(4096) + whole[4096:],
    }[kind]
    archive = folder / "damaged.jsa"
    archive.write_bytes(content)
    shutil.copy(BUILD / "vantor.jsa.sum", folder / "damaged.jsa.sum")
    if kind == "zeroed in its time":
        # As blocks that never reached the disk leave it: of its size, and with the time at which it was written.
        os.utime(archive, ns=(ARCHIVE.stat().st_atime_ns, ARCHIVE.stat().st_mtime_ns))
    return archive


ARCHIVES = {
    "truncated": "it holds {half} bytes of {whole}",
    "empty": "it holds 0 bytes of",
    "random": "its checksum is wrong",
    "one byte changed": "its checksum is wrong",
    "zeroed in its time": "its checksum is wrong",
    "foreign": "it was made for another Java part",
    "missing": "it is missing or cannot be read",
    "a folder": "it is missing or cannot be read",
    "unreadable": "it is missing or cannot be read",
    "without its lines": "it has no checksum beside it",
}


@pytest.mark.parametrize("kind", ARCHIVES)
def test_a_damaged_or_foreign_class_archive_is_left_out_and_the_app_starts(server, tmp_path, kind):
    if kind == "foreign":
        archive = foreign_archive(tmp_path)
    elif kind == "missing":
        archive = tmp_path / "none.jsa"
    elif kind == "without its lines":
        archive = shutil.copy(ARCHIVE, tmp_path)
    elif kind == "a folder":
        archive = tmp_path / "folder.jsa"
        archive.mkdir()
        shutil.copy(BUILD / "vantor.jsa.sum", tmp_path / "folder.jsa.sum")
    elif kind == "unreadable":
        archive = shutil.copy(ARCHIVE, tmp_path)
        shutil.copy(BUILD / "vantor.jsa.sum", tmp_path)
        os.chmod(archive, 0)
    else:
        archive = damaged_archive(kind, tmp_path)
    app = App(tmp_path / "app", server)
    app.environment = {"VANTOR_TEST_CLASS_ARCHIVE": str(archive)}
    if kind == "unreadable" and os.geteuid() == 0:
        # Root reads whatever the permissions say, unless it gives up the powers that let it.
        app.wrapper = ["setpriv", "--bounding-set=-dac_override,-dac_read_search"]
    with app:
        assert app.screens() == [LOGIN]
        assert "登 录" in app.texts()
    size = ARCHIVE.stat().st_size
    cause = ARCHIVES[kind].format(half=size // 2, whole=size)
    lines = [line for line in app.log().splitlines() if "archive" in line or "cds" in line]
    assert len(lines) == 1 and lines[0].startswith(f"The class archive {archive} is left out: {cause}"), lines


def test_the_whole_archive_is_taken_without_a_word(app):
    assert app.screens() == [LOGIN]
    assert "archive" not in app.log()


@pytest.mark.parametrize("kind", ["missing", "a folder", "broken", "not a jar"])
def test_a_missing_or_broken_java_part_stops_the_start_with_one_line_that_names_it(server, tmp_path, kind):
    jar = tmp_path / "vantor.jar"
    if kind == "a folder":
        jar.mkdir()
    elif kind == "broken":
        jar.write_bytes(JAR.read_bytes()[: JAR.stat().st_size // 2])
    elif kind == "not a jar":
        jar.write_text("vantor")
    app = App(tmp_path / "app", server)
    app.environment = {"VANTOR_TEST_CLASS_PATH": ":".join([str(jar), *CLASS_PATH.split(":")[1:]])}
    with pytest.raises(DriverError):
        app.start()
    app.kill()
    problem = "is missing or cannot be read" if kind in ("missing", "a folder") else "is broken: it is no whole jar"
    lines = app.log().splitlines()
    told = [line for line in lines if "Java part" in line]
    assert len(told) == 1 and told[0].endswith(f"Vantor cannot start. The Java part {jar} {problem}."), told
    assert not [line for line in lines if "Exception" in line or "\tat " in line or "archive" in line]
