"""Tests that run the gadget once for each row of a table (a folder, a code
page), each row from a clean start."""

import unittest

from tests.harness import sandbox as sb


class RowsTest(unittest.TestCase):
    """Every Wine process ended before the class and after it, and no
    translation service left stored ("fy")."""

    @classmethod
    def setUpClass(cls):
        sb.ensure_sandbox()
        sb.stop_all()

    @classmethod
    def tearDownClass(cls):
        sb.stop_all()
        sb.reg_delete(sb.GADGET_KEY, "fy")

    def run_rows(self, rows, run_row):
        """run_row(row) for each row as a subtest of its own."""
        for row in rows:
            with self.subTest(row):
                try:
                    run_row(row)
                except BaseException:
                    sb.stop_all()  # a row that failed half-way leaves the next one a clean start
                    raise
