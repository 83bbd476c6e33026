"""LORVANE_E2E_SHUFFLE=<seed>: the end-to-end tests of a module run in an
order drawn from the seed (the classes, and the tests of each class), to show
that no test leans on one that ran before it. Printed with the seed, so an
order that fails can be run again."""

import hashlib
import os
import sys
import unittest


def _key(seed, name):
    return hashlib.sha256(f"{seed}:{name}".encode()).hexdigest()


def _first_id(suite):
    for test in suite:
        return _first_id(test) if isinstance(test, unittest.TestSuite) else test.id()
    return ""


def install(loader=unittest.defaultTestLoader):
    seed = os.environ.get("LORVANE_E2E_SHUFFLE")
    if not seed:
        return
    print(f"e2e: tests in the order of seed {seed}", file=sys.stderr)
    loader.sortTestMethodsUsing = lambda a, b: (_key(seed, a) > _key(seed, b)) - (_key(seed, a) < _key(seed, b))
    by_module = loader.loadTestsFromModule

    def shuffled_classes(module, *args, **kwargs):
        suite = by_module(module, *args, **kwargs)
        return loader.suiteClass(sorted(suite, key=lambda s: _key(seed, _first_id(s).rsplit(".", 1)[0])))

    loader.loadTestsFromModule = shuffled_classes
