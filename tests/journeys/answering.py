"""How long the app keeps the driver waiting for an answer while a reply that the server held back comes in."""

import time


def answers_once_released(app, server, path, done, count=1):
    """Waits until the app has sent its `count`-th request to `path`, whose reply the server holds back, releases it,
    and asks for the texts until `done(texts)` holds. Gives the longest answer and the time from the release until
    then: an answer waits for what the main thread does meanwhile."""
    for _ in range(1200):
        if len(server.requests(path)) >= count:
            break
        app.wait(0.05)
    server.wait_for(path, count=count)
    server.release(path)
    released, longest, finished = time.monotonic(), 0, False
    while not finished:
        began = time.monotonic()
        finished = done(app.texts())
        longest = max(longest, time.monotonic() - began)
        assert time.monotonic() - released < 300, "it never came about"
    return longest, time.monotonic() - released
