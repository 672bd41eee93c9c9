"""The demo studio, dated from today. README.md lists what tests may rely on."""

from . import catalogue, classes, people, sales
from .people import ACCOUNT, MEMBERS  # noqa: F401


def create_studio(db, pictures, password, members=MEMBERS):
    catalogue.create(db)
    people.create_shops_and_staff(db, pictures, password)
    regulars = people.create_members(db, pictures, members)
    sales.create(db, regulars)
    classes.create(db, regulars)
