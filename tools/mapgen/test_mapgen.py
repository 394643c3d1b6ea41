"""The map generator is repeatable, and its seed changes the map."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import mapgen  # noqa: E402


class MapGenTest(unittest.TestCase):
    def test_same_seed_same_bytes_and_unchanged_files_untouched(self):
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder)
            mapgen.main(["--seed", "5", "--out", str(out)])
            decor = out / "map" / "map_decor.bytes"
            first, stamp = decor.read_bytes(), decor.stat().st_mtime_ns
            mapgen.main(["--seed", "5", "--out", str(out)])
            self.assertEqual(decor.read_bytes(), first)
            self.assertEqual(decor.stat().st_mtime_ns, stamp)
        self.assertNotEqual(mapgen.files(6)["map/map_decor.bytes"], first)

    def test_covered_cells_follow_the_staggered_columns(self):
        self.assertEqual(mapgen.covered((3, 4), (1, 0)), (4, 5))
        self.assertEqual(mapgen.covered((3, 4), (0, 1)), (3, 5))
        self.assertEqual(mapgen.covered((2, 4), (1, 0)), (3, 4))


if __name__ == "__main__":
    unittest.main()
