"""Measures the release build, each figure beside a reference from the same run. A busy machine makes the figures
longer, but does not put a row over its limit."""

import itertools
import json
import math
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
from contextlib import ExitStack, contextmanager, suppress
from pathlib import Path
from typing import NamedTuple

from PIL import Image

from ..devserver.control import DevServer
from ..drive.client import DRIVER, FULL_LOG, App

ROUNDS = 5
LAUNCHES = 30
# Each round of the avatars fetches and decodes them anew.
AVATAR_ROUNDS = 3
SAY = "say"
START_A_CLASS = """open StartCoursePop
java 10010 0 '{"address": "02:00:00:00:10:01", "name": "HR-1001"}'
java 10006 0 1
tap 开始上课
"""


class Studio:
    """A server with so many members, and an app that has signed in to it."""

    def __init__(self, stack, members):
        self.folder = Path(stack.enter_context(tempfile.TemporaryDirectory()))
        self.server = stack.enter_context(DevServer(self.folder / "server", members))
        with App(self.folder / "app", self.server) as self.app:
            self.app.sign_in()
        # Those of the student tab, as the server counts them.
        self.buyers = len(self.server.call("get_student_list/", student_status=4, limit=0, offset=0)["rows"])

    def measure(self, kind, argument="", folder=None, environment=None):
        return self.run("vantor-bench", folder or self.app.writable, kind, argument, environment=environment)

    def measure_members(self):
        """Refuses figures of a list that lacks some of its members: an empty list is quick to build and to scroll."""
        # The software rasterizer draws on the program's own thread: its helpers would each wait for a processor of a
        # busy machine, and put a frame and the bare one that it is compared with in unlike shares of their time.
        figures = self.measure("members", environment={"LP_NUM_THREADS": "0"})
        if figures["rows"] != self.buyers:
            raise SystemExit(f"The member list holds {figures['rows']:.0f} of the studio's {self.buyers} members.")
        return figures

    # Where the measured programs are.
    programs = DRIVER.parent
    # The cgroup that the bench measures in, from apart(); None where it has none.
    group = None
    # Called as each measurement starts.
    before_measuring = staticmethod(lambda: None)

    def run(self, program, *arguments, environment=None):
        """The program's figures, "total": the milliseconds until it printed them, and "held up": the share of them in
        which other programs held up the bench's, or None where the machine does not tell. Figures named in MOMENTS
        are moments on the monotonic clock, and become the milliseconds from the start to them."""
        Studio.before_measuring()
        with tempfile.TemporaryFile() as log:
            waited = held_up(self.group)
            start = time.perf_counter()
            begun = 1000 * time.clock_gettime(time.CLOCK_MONOTONIC)
            with subprocess.Popen(
                [self.programs / program, *arguments],
                env=os.environ | self.server.environment | FULL_LOG | (environment or {}),
                stdout=subprocess.PIPE,
                stderr=log,
            ) as process:
                line = process.stdout.readline()
                total = 1000 * (time.perf_counter() - start)
                held = None if waited is None else (held_up(self.group) - waited) / 1000 / total
            if not line:
                log.seek(0)
                raise SystemExit(f"{program} failed:\n{log.read()[-2000:].decode(errors='replace')}")
        figures = json.loads(line)
        moments = {name: figures[name] - begun for name in MOMENTS if name in figures}
        return figures | moments | {"total": total, "held up": held}


# A round was held up by others for the share of it in which the bench's processes (the bench, its servers and the
# measured program, whose replies and lines the round waits for) waited for a processor that another program's thread
# held. That is the "full" processor pressure of a cgroup that holds them all: the time in which, on a processor, the
# group's tasks waited and none of them ran, so that the program's threads waiting for one another never count. The
# machine's own pressure would count them: a launch slower by threads of its own would read as held up. The kernel
# weighs each processor by the time that the group spent on it, so the share is of the round's processor time. Where
# the bench can make no cgroup of its own, or the kernel does not tell that pressure, no round is known to be held up:
# every round counts, and the spread of the rounds alone marks a machine too busy.


def own_cgroup():
    """The folder of the bench's cgroup, in the unified hierarchy."""
    with open("/proc/self/cgroup") as groups:
        path = next(line[3:].strip() for line in groups if line.startswith("0::"))
    with open("/proc/self/mountinfo") as mounts:
        # The file system's type follows the separator of the optional fields.
        mount = next(fields[4] for fields in map(str.split, mounts) if fields[fields.index("-") + 1] == "cgroup2")
    return Path(mount) / path.lstrip("/")


@contextmanager
def apart():
    """Puts the bench, and all that it starts from then on, in a cgroup of its own, while the block runs; gives its
    folder, or None where the machine lets it make none (no unified hierarchy, or no right to)."""
    group = None
    try:
        home = own_cgroup()
        group = home / f"vantor-bench-{os.getpid()}"
        group.mkdir()
        (group / "cgroup.procs").write_text(str(os.getpid()))
    except (OSError, StopIteration, ValueError):
        if group and group.is_dir():
            group.rmdir()
        group = None
    try:
        yield group
    finally:
        if group:
            with suppress(OSError):
                (home / "cgroup.procs").write_text(str(os.getpid()))
                group.rmdir()


def held_up(group):
    """The microseconds in which the group's processes waited for a processor that another program held, since the
    group was made; None where the machine does not tell."""
    if group is None:
        return None
    try:
        with open(group / "cpu.pressure") as pressure:
            return next(int(line.split("total=")[1]) for line in pressure if line.startswith("full "))
    except (OSError, StopIteration, IndexError, ValueError):
        return None


# The phases of a launch, as the app and the bare launch tell them.
MOMENTS = ("vm", "screen", "context", "first frame")
KINDS = ("noise", "flat", "progressive", "lying")


def draw_avatar(picture, side, kind):
    if kind == "flat":
        Image.new("RGB", (side, side), (120, 160, 200)).save(picture)
    elif kind == "progressive":
        light = Image.radial_gradient("L").resize((side, side))
        Image.merge("RGB", (light, light.transpose(Image.Transpose.ROTATE_90), Image.new("L", (side, side), 160))).save(
            picture, progressive=True, quality=80
        )
    elif kind == "lying":
        Image.new("RGB", (16, 16), (200, 120, 60)).save(picture, progressive=True)
        data = bytearray(picture.read_bytes())
        frame = data.index(b"\xff\xc2")
        data[frame + 5 : frame + 9] = side.to_bytes(2, "big") * 2
        picture.write_bytes(data)
    else:
        Image.frombytes("RGB", (side, side), os.urandom(side * side * 3)).save(picture, quality=55)


def give_avatars(studio, side, kind="noise", batch=0):
    """Gives everyone an avatar of side x side pixels, each under a name of its own, which the app has not fetched yet:
    "noise", a JPEG of about 30 MB at 8192 pixels; "flat", a PNG of one colour, of a few hundred KB; "progressive", a
    progressive JPEG of soft colours; "lying", a progressive JPEG of 16 x 16 pixels whose header claims the side. Each
    batch of the same kind and side has names of its own, for the same picture."""
    pictures = studio.folder / "server" / "pictures"
    suffix = "png" if kind == "flat" else "jpg"
    picture = pictures / f"{kind}-{side}.{suffix}"
    if not picture.exists():
        draw_avatar(picture, side, kind)
    with sqlite3.connect(studio.folder / "server" / "studio.sqlite") as database:
        for (user,) in database.execute("SELECT user_id FROM user").fetchall():
            # The server serves names of 32 hexadecimal digits alone.
            name = f"{side:08x}{batch:04x}{KINDS.index(kind):04x}{user:016x}.{suffix}"
            os.link(picture, pictures / name)
            database.execute("UPDATE user SET avatar = ? WHERE user_id = ?", (name, user))


def fresh(folder):
    """A copy of the app's folder, for one run."""
    copy = Path(tempfile.mkdtemp(dir=folder.parent))
    shutil.copytree(folder, copy, dirs_exist_ok=True)
    return copy


def first_sight(studio, unseen, side, kind):
    """A measurement of everyone's avatars of that side and kind, each time under names of their own, by the app as it
    stood in the folder `unseen`, before it had fetched any."""
    batches = itertools.count()

    def measure():
        give_avatars(studio, side, kind, next(batches))
        folder = fresh(unseen)
        try:
            return studio.measure("avatars", folder=folder)
        finally:
            # The largest keep hundreds of megabytes of downloads.
            shutil.rmtree(folder)

    return measure


def rounds(*measurements, count=ROUNDS):
    """Runs them in turns, so that the figures of one round are taken close together; gives for each measurement each
    of its figures round by round."""
    taken = [[measure() for measure in measurements] for _ in range(count)]
    return [{name: [run[name] for run in runs] for name in runs[0]} for runs in zip(*taken)]


def middle(figures):
    """The median of a figure's rounds, for a figure that is only told."""
    return statistics.median(figures)


# A busy moment of the machine only adds time to a round. The figure of many rounds of the same work is the least
# that a fifth of them reach, which a lone round that the machine held up less than the others does not lower. Where
# that fifth lies far above the least of all, the machine was too busy for the figure to mean anything.
REACHED_SHARE = 0.2
BUSY_SPREAD = 0.25


def reached(figures, share=REACHED_SHARE):
    """The least that a fifth of the rounds reach, or that share of them."""
    return sorted(figures)[int(share * (len(figures) - 1))]


def settled(figures):
    """Whether the rounds that reach that least lie close together."""
    return reached(figures) <= min(figures) * (1 + BUSY_SPREAD)


class Row(NamedTuple):
    """A figure beside its reference, their unit and the most that their ratio may be: None for a count that must be
    0, and SAY for a figure that is only told. An unsettled row was taken on a machine too busy for it to mean anything,
    and is judged neither within nor over."""

    name: str
    value: float
    reference_name: str
    reference: float
    unit: str
    limit: float | str | None
    unsettled: bool = False


def compared(name, figures, reference_name, references, unit, limit, share=REACHED_SHARE):
    """The figure that its rounds reach beside the one that its reference's reach. Each comes down to what an idle
    machine gives as rounds are added, whichever rounds the other's busy moments fell in."""
    unsettled = not (settled(figures) and settled(references))
    return Row(name, reached(figures, share), reference_name, reached(references, share), unit, limit, unsettled)


# A frame and the bare one beside it are drawn in turns in one process, so that whatever holds the process up holds
# up both alike, and their ratio is that round's figure. The row is the round of the middle ratio. Where the rounds
# of the middle half do not agree on the verdict, what the machine adds to some rounds and not to others outweighs
# what the row measures.
MIDDLE_HALF = 0.25


def in_turns(name, figures, reference_name, references, unit, limit):
    """The round of the middle ratio of a figure to its reference, the two taken in turns in each round."""
    ratios = sorted((figure / reference, figure, reference) for figure, reference in zip(figures, references, strict=True))
    low, high = (ratios[round(share * (len(ratios) - 1))][0] for share in (MIDDLE_HALF, 1 - MIDDLE_HALF))
    _, value, reference = ratios[(len(ratios) - 1) // 2]
    return Row(name, value, reference_name, reference, unit, limit, verdict(low, 1, limit) != verdict(high, 1, limit))


def over_bare(runs):
    """Each round's frame of a studio as a multiple of the bare GL frame that its process drew in turns with it."""
    return [frame / bare for frame, bare in zip(runs["frame"], runs["bare"], strict=True)]


def compared_over_bare(name, runs, reference_name, reference_runs, limit):
    """The frames of two studios, which come from two processes that a busy machine slows unalike, each through the
    bare GL frame of its own process; the two processes of a round run one after the other."""
    return in_turns(name, over_bare(runs), reference_name, over_bare(reference_runs), "x GL", limit)


# A limit is the ratio of a figure's work to its reference's, times a margin for what the machine adds.
# The same work: a frame whatever the rows out of view, a request beside the same one bare.
SAME = 1


def linear(count, reference_count):
    """The work of a count against that of the reference's, for work that grows as its count."""
    return count / reference_count


# The main thread's build of a list is linear: it lets go of the old rows, records and reply, and adds a row for each
# member and heading (the reply's rows were read and put in name order on the network thread, and a reload that
# brings the same members takes the order they had). A row costs more as tens of thousands of records and rows
# outgrow the processor's caches; the margin holds that, and still fails a build that grows as the square.
BUILD_MARGIN = 1.4


def scrolling(runs, members):
    """A frame of a studio's member list while a finger scrolls it, beside bare GL's of the same triangles."""
    quads = middle(runs["quads"])
    return in_turns(f"a frame, scrolling {members:,} ({quads:.0f} quads)", runs["frame"], "bare GL", runs["bare"], "ms", SAME * 1.1)


def launches(studio):
    """The app's launches into the studio, signed in, and the bare ones, in turns. A launch is short, and the moments
    when the machine's scheduler or disk hold a process up make a few of them far longer: more rounds than the others
    take give more chances of ones that nothing held up."""
    return rounds(
        lambda: studio.measure("launch", folder=studio.folder / "new"), lambda: studio.run("vantor-bare-launch"), count=LAUNCHES
    )


# A round that others held up for a twentieth of it is left out: an idle machine holds up a launch for some
# thousandths, one slowed on 16 threads of its own for a hundredth or two, and more busy processes than cores for some
# tenths. The app's launch, of more threads than the bare one, loses more to a busy machine, and those rounds would put
# its row over. The row stands on at least half of its rounds, never on the few that a busy machine let be.
HELD_UP = 0.05
KEPT_SHARE = 0.5
# What is left of a launch's time once others are out is its own: the moments when its own threads contend for the
# processors, or its disk is slow, are part of what it costs. The row is what three in five of those rounds reach, so
# that a launch slower in two rounds of five is over, and fewer rounds that something held up do not raise it.
LAUNCH_SHARE = 0.6


def unheld(runs, name):
    """The figures of the rounds that no other process held up; all of them where the machine does not tell."""
    return [figure for figure, held in zip(runs[name], runs["held up"], strict=True) if held is None or held < HELD_UP]


def launched(own, bare):
    """The app starts as the bare JVM and GL do, and adds its own early work, a few hundredths of theirs: a launch made
    15 % slower is over, in all of its rounds or in two of five."""
    figures, references = unheld(own, "total"), unheld(bare, "total")
    kept = min(len(figures) / len(own["total"]), len(references) / len(bare["total"]))
    if kept < KEPT_SHARE:
        figures, references = own["total"], bare["total"]
    row = compared("launch to the first screen", figures, "bare JVM and GL", references, "ms", SAME * 1.15, LAUNCH_SHARE)
    return row._replace(unsettled=row.unsettled or kept < KEPT_SHARE)


def rows(few, hundred, thousand, huge, vast):
    """Each is a figure, its reference, their unit and the most that their ratio may be: None for a count that must be
    0, and SAY for a figure that is only told."""
    studios = (few, hundred, thousand, huge, vast)
    small, middling, large, largest, most = rounds(*(studio.measure_members for studio in studios))
    yield compared_over_bare("a frame, scrolling 1,000 members, to bare GL", large, "with 20", small, SAME * 1.2)
    quads = middle(large["quads"])
    yield in_turns(f"that frame ({quads:.0f} quads)", large["frame"], "bare GL", large["bare"], "ms", SAME * 1.5)
    building = linear(1000, 100) * BUILD_MARGIN
    yield compared("building the list of 1,000", large["build"], "of 100", middling["build"], "ms", building)
    yield scrolling(largest, 10000)
    yield compared_over_bare("that frame, to bare GL", largest, "with 20", small, SAME * 1.1)
    # What bare GL draws of it, which the rows out of view must not add to; the list of 20 draws a tenth fewer.
    yield compared("its quads", largest["quads"], "with 20", small["quads"], "quads", SAME * 1.2)
    building = linear(10000, 1000) * BUILD_MARGIN
    yield compared("building the list of 10,000", largest["build"], "of 1,000", large["build"], "ms", building)
    yield "memory with 10,000 members open", middle(largest["memory"]), "with 20", middle(small["memory"]), "MB", SAY
    yield scrolling(most, 50000)
    building = linear(50000, 10000) * BUILD_MARGIN
    yield compared("building the list of 50,000", most["build"], "of 10,000", largest["build"], "ms", building)
    yield "memory with 50,000 members open", middle(most["memory"]), "with 20", middle(small["memory"]), "MB", SAY

    body = few.server.requests("get_shop_list/")[-1].text
    (request,) = rounds(lambda: few.measure("request", body))
    yield compared("a request", request["own"], "bare libcurl", request["bare"], "ms", SAME * 1.2)
    batch = few.measure("outbox")
    yield "a batch, until the outbox's writer has it", batch["own"], "the store's write of its line", batch["store"], "ms", SAY

    own, bare = launches(few)
    yield launched(own, bare)
    # Told only: the VM's start and the GL library's loading each wait for the other's hold on the dynamic loader,
    # in whichever order they come, so the phases share their time out as the order has it.
    yield "the launch, to the VM", middle(own["vm"]), "bare JVM", middle(bare["vm"]), "ms", SAY
    yield "the launch, to the first screen", middle(own["screen"]), "bare GL context", middle(bare["context"]), "ms", SAY
    yield "the launch, to the first frame", middle(own["first frame"]), "bare frame", middle(bare["first frame"]), "ms", SAY
    (late,) = rounds(lambda: few.measure("late", folder=few.folder / "new"))
    launch = middle(own["total"])
    yield "libcurl, loaded at the first transfer", middle(late["curl"]), "the launch", launch, "ms", SAY
    yield "the image library, at the first picture that needs it", middle(late["images"]), "the launch", launch, "ms", SAY

    yield "frames in 10 s at rest, each tab", few.measure("rest")["frames"], "", 0, "", None

    # Whatever the pictures, the main thread takes in pixels reduced to a row's avatar: a frame's work stays the same,
    # and the longest of many frames is the margin.
    # The app as it stands after its sign-in, before it has fetched any avatar.
    unseen = few.folder / "before the avatars"
    shutil.copytree(few.app.writable, unseen)
    sights = ((96, "noise"), (8192, "lying"), (8192, "noise"), (8192, "flat"), (8192, "progressive"))
    measurements = (first_sight(few, unseen, side, kind) for side, kind in sights)
    small, lying, large, flat, progressive = rounds(*measurements, count=AVATAR_ROUNDS)
    peak, kept = middle(small["peak"]), middle(small["kept"])
    yield "memory, 20 avatars whose header lies", middle(lying["peak"]), "of 96 x 96", peak, "MB", SAY
    yield "memory, 20 avatars of 8192 x 8192 arrive", middle(large["peak"]), "of 96 x 96", peak, "MB", SAY
    yield "memory, kept once they were in view", middle(large["kept"]), "of 96 x 96", kept, "MB", SAY
    yield compared("longest frame while they arrive", large["longest"], "of 96 x 96", small["longest"], "ms", SAME * 10)
    yield "memory, 20 flat PNG avatars of 8192 x 8192 arrive", middle(flat["peak"]), "of 96 x 96", peak, "MB", SAY
    yield compared("longest frame while they arrive", flat["longest"], "of 96 x 96", small["longest"], "ms", SAME * 10)
    # Seen for the first time, as each of the app's folders before the avatars: on the pool's own number of threads,
    # and on as many as before it took its number from the cores. The flat ones again, under names of their own.
    give_avatars(few, 8192, "flat", AVATAR_ROUNDS)
    first, two = rounds(*(lambda threads=threads: few.measure("avatars", threads, fresh(unseen)) for threads in ("", "2")))
    threads = middle(first["threads"])
    yield f"those 20 in at first sight, on {threads:.0f} decoding threads", middle(first["shown"]), "on 2", middle(two["shown"]), "ms", SAY
    # And all in view at once, from the tap on the tab, on a screen that holds every row.
    first, two = rounds(*(lambda threads=threads: few.measure("screenful", threads, fresh(unseen)) for threads in ("", "2")))
    threads = middle(first["threads"])
    yield f"those 20 on one screen, on {threads:.0f} decoding threads", middle(first["shown"]), "on 2", middle(two["shown"]), "ms", SAY
    yield "memory, 20 progressive JPEG avatars of 8192²", middle(progressive["peak"]), "of 96 x 96", peak, "MB", SAY
    yield compared("longest frame while they arrive", progressive["longest"], "of 96 x 96", small["longest"], "ms", SAME * 10)

    memory = few.measure("class", START_A_CLASS)
    samples = sum(len(upload["hr_data"].split("_")) for upload in few.server.requests("upload_course_hr/"))
    if samples < 7000:
        raise SystemExit(f"The class did not run: only {samples} heart rates were uploaded.")
    # Nothing that a class keeps grows with its length.
    yield "memory after a two-hour class", memory["late"], "after 5 minutes", memory["early"], "MB", SAME * 1.05


STUDIOS = (20, 100, 1000, 10000, 50000)


def verdict(value, reference, limit):
    """Whether a row keeps to its limit; None for a row that is only told."""
    if limit == SAY:
        return None
    return value == 0 if limit is None else value <= limit * reference


# The mark of a row that the machine was too busy to measure.
BUSY = "busy"


def mark(row):
    """"ok", "OVER", BUSY, or nothing for a row that is only told."""
    within = verdict(row.value, row.reference, row.limit)
    if within is None:
        return ""
    return BUSY if row.unsettled else "ok" if within else "OVER"


def unshown(row, expected):
    """Why the row does not show the mark that the bench's check expects of it, or None where it does. A row that the
    machine was too busy to measure shows nothing, whichever mark was expected."""
    marked = mark(row)
    if marked == expected:
        return None
    if marked == BUSY:
        return f"the machine was too busy to show that {row.name} is {expected}"
    bound = "none" if row.limit is None else f"{row.limit:g} x"
    figures = f"{row.value:.2f} {row.unit} beside {row.reference:.2f} {row.unit}, at most {bound}"
    return f"{row.name} is {marked}, not {expected}: {figures}"


def report(measured):
    """Prints the rows as a table, each column as wide as its widest entry, and returns the exit status: 1 when a row
    is over its limit, else 2 when the machine was too busy to measure one; the last line names them."""
    table = []
    for row in map(lambda row: Row(*row), measured):
        if row.limit is None:
            table.append([mark(row), row.name, f"{row.value:.0f}", "", "", "", "", "", "at most none"])
            continue
        ratio = f"{row.value / (row.reference or 1):.2f} x"
        bound = "" if row.limit == SAY else f"at most {row.limit:g}"
        reference = f"{row.reference:.2f}"
        table.append([mark(row), row.name, f"{row.value:.2f}", row.unit, row.reference_name, reference, row.unit, ratio, bound])
    widths = [max((len(row[column]) for row in table), default=0) for column in range(9)]
    # The figures stand to the right, the words to the left.
    right = {2, 5, 7}
    for row in table:
        cells = [cell.rjust(width) if column in right else cell.ljust(width) for column, (cell, width) in enumerate(zip(row, widths))]
        print("  ".join(cells).rstrip(), flush=True)
    judged = [(row[1], row[0]) for row in table if row[0] and row[0] != BUSY]
    over = [name for name, within in judged if within == "OVER"]
    busy = [row[1] for row in table if row[0] == BUSY]
    summary = f"{len(judged) - len(over)} of {len(judged)} within their limits"
    if over:
        summary += f"; over: {'; '.join(over)}"
    if busy:
        summary += f"; the machine was too busy to measure {'; '.join(busy)}"
    print(summary, flush=True)
    return 1 if over else 2 if busy else 0


class Groups:
    """Tells of each group of rows, the rows that one measurement gives, once the group is whole: when the next
    measurement starts, or at the end."""

    def __init__(self):
        self.group = []

    def told(self, rows):
        for row in rows:
            self.group.append(row)
            yield row
        self.measuring()

    def measuring(self):
        if not self.group:
            return
        names = [row[0] for row in self.group]
        marks = [mark(Row(*row)) for row in self.group]
        more = f" and {len(names) - 1} more" if len(names) > 1 else ""
        over, busy = marks.count("OVER"), marks.count(BUSY)
        notes = [f"{over} over {'its limit' if over == 1 else 'their limits'}"] if over else []
        notes += [f"{busy} unmeasured, the machine being too busy"] if busy else []
        print(f"Measured {names[0]}{more}{''.join(', ' + note for note in notes)}", flush=True)
        self.group = []


def main():
    groups = Groups()
    Studio.before_measuring = groups.measuring
    with ExitStack() as stack:
        # Left last, once the servers have ended.
        Studio.group = stack.enter_context(apart())
        studios = []
        for members in STUDIOS:
            studios.append(Studio(stack, members))
            print(f"Made a studio of {members:,} members", flush=True)
        measured = list(groups.told(rows(*studios)))
    sys.exit(report(measured))


if __name__ == "__main__":
    main()
