"""What must hold of the source tree as a whole."""

import fcntl
import re
import subprocess
from xml.etree import ElementTree

import pytest

from tools.drive.client import DRIVER, ROOT, demos

# The build that the driver runs from: build/sanitize, or the one that VANTOR_BUILD_DIR names.
BUILD = DRIVER.parent

# What each folder may include besides itself.
BELOW = {
    "platform/engine": [],
    "platform/android": [],
    "platform/desktop": ["platform", "base"],
    "base": ["platform"],
    "api": ["base", "platform"],
    "model": ["base", "platform"],
    "app": ["model", "api", "base", "platform"],
    "ui": ["app", "model", "api", "base", "platform"],
    "screens": ["ui", "app", "model", "api", "base", "platform"],
}


# The static library that each folder builds; the desktop's programs are not part of the library.
LIBRARY = {folder: folder.rsplit("/", 1)[-1] for folder in BELOW if folder != "platform/desktop"}


@pytest.fixture(scope="module")
def built():
    """Brings the libraries and pictures of BUILD up to date first, so that the tests judge the tree as it is."""
    targets = [*LIBRARY.values(), "assets"]
    (ROOT / "build").mkdir(exist_ok=True)
    with open(ROOT / "build" / f".{BUILD.name}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # one build at a time in a folder, whatever runs the tests beside these
        if (BUILD / "build.ninja").exists():
            subprocess.run(["cmake", "--build", BUILD, "--target", *targets], check=True, stdout=subprocess.DEVNULL)
        else:
            subprocess.run([ROOT / "tools/build", BUILD.name, *targets], check=True, cwd=ROOT)
    return BUILD


def sources(*folders):
    paths = [path for folder in folders for path in (ROOT / folder).rglob("*") if path.suffix in {".h", ".cpp", ".py"}]
    assert paths
    return {str(path.relative_to(ROOT)): path.read_text() for path in paths}


def matches(pattern, *folders):
    return {(name, found) for name, text in sources(*folders).items() for found in re.findall(pattern, text, re.M)}


def test_includes_run_one_way():
    for folder, below in BELOW.items():
        allowed = tuple(f"{name}/" for name in [folder, *below])
        includes = matches(r'^#include "(\w+/.*)"', folder)
        assert {include for include in includes if not include[1].startswith(allowed)} == set()


def symbols(build, folder, which):
    """The mangled names that a folder's library leaves to others, or those that it alone defines."""
    archive = build / folder / f"lib{LIBRARY[folder]}.a"
    listing = subprocess.run(["nm", "--format=posix", which, archive], check=True, stdout=subprocess.PIPE, text=True)
    rows = [line.split() for line in listing.stdout.splitlines() if not line.endswith(":")]
    # Inline functions and templates are defined weakly wherever they are used; only a strong definition is the
    # library's own.
    return {row[0] for row in rows if len(row) > 1 and (which == "--undefined-only" or row[1] in "TDBR")}


def test_libraries_link_one_way(built):
    def under(folder):
        return {other for other in LIBRARY if other.startswith(tuple(BELOW[folder]))}

    defined = {folder: symbols(built, folder, "--defined-only") for folder in LIBRARY}
    for folder in LIBRARY:
        above = set().union(*(defined[other] for other in LIBRARY.keys() - under(folder) - {folder}))
        assert (folder, symbols(built, folder, "--undefined-only") & above) == (folder, set())

    # Nor does a library name any but those below it as the ones it uses.
    layers = "\n".join((ROOT / folder / "CMakeLists.txt").read_text() for folder in LIBRARY)
    uses = dict(re.findall(r"^vantor_layer\((\w+) USES ([^)]*)\)", layers, re.M))
    for folder, name in LIBRARY.items():
        ours = set(uses[name].split()) & set(LIBRARY.values())
        assert (folder, ours - {LIBRARY[other] for other in under(folder)}) == (folder, set())


def test_only_the_platform_draws_and_no_screen_parses_json_itself():
    assert matches(r"^#include <(?:SDL|GL|EGL|ft2build|freetype).*", "base", "api", "app", "ui", "screens") == set()
    assert matches(r"^#include <rapidjson.*", "ui", "screens") == set()


def test_every_picture_that_the_code_names_exists(built):
    # A name that starts with "_" or holds a "%" is only a part of one.
    named = matches(r'"([A-Za-z][\w ]*\.png)"', "app", "ui", "screens")
    assert len(named) > 50
    assert {use for use in named if not (built / "assets/common" / use[1]).exists()} == set()


def test_every_language_id_has_a_text():
    named = set(re.findall(r"^ +\w+ = (\d+),", (ROOT / "app/Text.h").read_text(), re.M))
    language = ElementTree.parse(ROOT / "assets/language/zh/language.xml")
    assert named == {entry.get("id") for entry in language.iter() if entry.get("string")}


def test_every_screen_number_has_a_demo():
    numbers = {int(number) for number in re.findall(r"LayerPop_\w+ = (\d+)", (ROOT / "app/LayerPop.h").read_text())}
    assert numbers - {0} == {demo["screen"] for demo in demos()} - {0}


def test_a_text_style_is_written_out_in_one_file_only():
    """Those that screens share are named in ui/Look.h, and used by name."""
    written = {}
    for name, style in matches(r"\{font::\w+, [\d.]+f?, color::\w+\}", "app", "ui", "screens"):
        written.setdefault(style, set()).add(name)
    assert {style: names for style, names in written.items() if len(names) > 1} == {}


# Sent by no screen, or to the second service: the development server leaves them unanswered.
UNANSWERED = {
    "del_product/",
    "getPersonInfo.do",
    "get_coach_product_list/",
    "get_equipment/",
    "get_idel_student_list/",
    "get_movement/",
    "get_shop_product_income_by_date/",
    "get_sport/",
    "get_sport_level_list/",
    "get_training/",
    "get_wxmp_authorizer_url/",
    "onRegist.do",
    "setPersonInfo.do",
}


def test_every_endpoint_is_tested_and_served():
    """A new request's path goes into the endpoint test and to the development server, or onto the list above."""
    test, handlers, requests = "tests/api/EndpointTest.cpp", "tools/devserver/", "api/requests/"
    sent = where(r'"([A-Za-z_]+(?:/|\.do))"', requests)
    assert len(sent) > 80
    endpoint_test = (ROOT / test).read_text()
    # A row of the table, {action, "path", call, members}, or a test of what the server received on that path.
    tested = set(re.findall(r'^ *\{\d+, "(?:second/)?([^"]+)", ', endpoint_test, re.M))
    tested |= set(re.findall(r'(?:requests\(|\["path"\]\.asString\(\), )"(?:second/)?([^"*]+)"\)', endpoint_test))
    served = where(r'^@endpoint\("([^"]+)"', handlers)

    lines = [f"{path}: sent by {sent[path]}, but {test} has no row for it" for path in sent.keys() - tested]
    lines += [f"{path}: in {test}, but no request of {requests} sends it" for path in tested - sent.keys()]
    lines += [
        f"{path}: sent by {sent[path]}, but no handler of {handlers} answers it, nor is it UNANSWERED"
        for path in sent.keys() - served.keys() - UNANSWERED
    ]
    lines += [
        f"{path}: answered in {served[path]}, but no request of {requests} sends it"
        for path in served.keys() - sent.keys()
    ]
    lines += [f"{path}: UNANSWERED, but answered in {served[path]}" for path in UNANSWERED & served.keys()]
    lines += [f"{path}: UNANSWERED, but no request of {requests} sends it" for path in UNANSWERED - sent.keys()]
    assert not lines, "\n".join(sorted(lines))


def where(pattern, *folders):
    """Each match by the first file, in the order of the paths, in which it is found."""
    found = {}
    for name, match in sorted(matches(pattern, *folders)):
        found.setdefault(match, name)
    return found
