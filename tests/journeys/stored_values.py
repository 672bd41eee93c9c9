"""The app's key/value store as it lies on the disk: two files, of which the newest whole one counts."""

import zlib

FILES = "values.store", "values.store.2"
HEADER = b"values "


def read_store(path):
    """The generation and the values of a whole file; an assertion fails on any other. A file without its first line,
    as the versions before wrote it, counts as generation 0."""
    content = path.read_bytes()
    generation = 0
    if content.startswith(HEADER):
        line, _, content = content.partition(b"\n")
        counted, _, sum_text = line.rpartition(b" ")
        generation = int(counted[len(HEADER) :])
        assert len(sum_text) == 8 and zlib.crc32(content, zlib.crc32(counted + b" ")) == int(sum_text, 16), path
    values = {}
    while content != b"end\n":
        fields = []
        for _ in ("key", "value"):
            length, colon, content = content.partition(b":")
            assert colon and content[int(length) : int(length) + 1] == b"\n", path
            fields.append(content[: int(length)].decode())
            content = content[int(length) + 1 :]
        values[fields[0]] = fields[1]
    return generation, values


def newest_store(folder):
    """The path of the file that the next start reads."""
    paths = [folder / name for name in FILES]
    # The first of two of the same generation.
    return max((read_store(path)[0], -index, path) for index, path in enumerate(paths) if path.exists())[2]
