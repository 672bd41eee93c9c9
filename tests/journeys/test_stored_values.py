"""What the coach sees when the values that this device keeps are damaged or cannot be written."""

from live_class import HOME, LIVE, FromJava, beat, start_with_strap
from stored_values import FILES, newest_store, read_store

LOST = "本机保存的部分设置已丢失"
UNWRITABLE = "本机存储空间无法写入，设置未能保存"


def test_a_damaged_store_brings_the_class_back_from_the_write_before_and_the_coach_is_told(coach):
    start_with_strap(coach)
    beat(coach, [120] * 3)
    coach.kill()
    damaged = newest_store(coach.writable)
    junk = bytes(index * 7919 % 251 for index in range(4096))
    damaged.write_bytes(junk)

    coach.start(until=LOST)
    coach.settle()
    assert coach.screens() == [HOME, LIVE]
    assert damaged.with_name(damaged.name + ".unreadable").read_bytes() == junk
    for name in FILES:
        read_store(coach.writable / name)


def test_writes_that_reach_neither_file_are_told_once(coach):
    start_with_strap(coach)
    beat(coach, [120] * 2)
    # Folders that hold something: no file is renamed over them, not even by root.
    for name in FILES:
        (coach.writable / name).unlink()
        (coach.writable / name / "kept").mkdir(parents=True)

    coach.java(FromJava.HEART_RATE, 121, until=UNWRITABLE)
    # Each second of the class writes the store again; the tip shows for a second and a quarter.
    shown = []
    for _ in range(24):
        coach.wait(0.25)
        shown.append(UNWRITABLE in coach.texts())
    assert [True, False] in [shown[index : index + 2] for index in range(len(shown) - 1)]
    assert [False, True] not in [shown[index : index + 2] for index in range(len(shown) - 1)]
    assert coach.screens() == [HOME, LIVE]
