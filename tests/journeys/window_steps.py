"""Steps that several journeys in a real window take."""

import time

from calendars import ONE_TO_ONE, cell, day_caption, demo_day, pick_slot
from live_class import STRAP, FromJava, report_strap

# The desktop's dialogs, in the app's points. A picker has a title bar, wheels of five rows and a row of buttons;
# the region picker has a row under its wheels for typing. The quit dialog has its buttons at the bottom.
BAR, ROW, BUTTONS, TYPING = 96, 112, 137, 112
QUIT_BUTTON = 0.73, 0.75


def in_picker(across, row, typing=False):
    """At this fraction across, on a wheel row counted down from the middle one, or on the buttons' row ("buttons")."""
    height = BAR + 5 * ROW + typing * TYPING + BUTTONS
    down = height - BUTTONS / 2 if row == "buttons" else BAR + (2.5 + row) * ROW
    return across, down / height


# The booking's time picker has two buttons, for a class of one member and for a group.
ONE_TO_ONE_BUTTON = in_picker(0.5, "buttons")


def open_morning(mouse):
    """The calendar of this week, scrolled to its first hours."""
    mouse.click("课程")
    mouse.see(day_caption(demo_day(mouse.rehearsal.server)))
    mouse.scroll_to_top()
    mouse.see("7:00")


def start_class(mouse):
    """李娜's class of the morning, from the workbench, with the first simulated strap."""
    rehearsal = mouse.rehearsal
    mouse.click("李娜", "蓝牙状态")
    rehearsal.java(FromJava.DEVICE_LIST, {"rows": [STRAP]})
    rehearsal.wait(1.5)
    mouse.click(STRAP["name"], settle=False)
    report_strap(rehearsal)
    mouse.see("已连接设备ID：1001")
    mouse.click("开始上课")


def book_free_hour(mouse, day, hour, rows=(), answer=None, check=lambda picker: None):
    """Taps the free hour and books a class of one member: at the times that the picker proposes, or at those that
    clicking the rows (fractions of the picker) gives, which the rehearsal takes as `answer`. `check` gets the picker's
    window once it shows."""
    mouse.press(*cell(mouse.rehearsal, day, hour))
    picker = mouse.display.wait_for_window("JavaBridge")
    check(picker)
    for across, down in (*rows, ONE_TO_ONE_BUTTON):
        time.sleep(1)
        mouse.display.click(picker, across, down)
    pick_slot(mouse.rehearsal, day, hour, ONE_TO_ONE, answer)
