import pathlib
import tempfile
import unittest
import zipfile

import bundlepack


class BundlePackTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        self.src = self.root / "src"
        (self.src / "icons").mkdir(parents=True)
        (self.src / "icons" / "BuildingFarm3.png").write_bytes(b"png")
        (self.src / "icons" / "bundle.json").write_text('{"dependencies": ["shared"]}')
        (self.src / "shared").mkdir()
        (self.src / "shared" / "Click.wav").write_bytes(b"wav")
        self.out = self.root / "out"
        (self.src / "Loose.ogg").write_bytes(b"ogg")

    def tearDown(self):
        self.dir.cleanup()

    def test_packs_bundles_and_lists_resources_with_dependencies(self):
        entries = bundlepack.pack([self.src, self.root / "absent"], self.out, self.root / "res")
        by_name = {e["name"]: e for e in entries}
        self.assertEqual(by_name["building_farm3"]["bundle"], "icons")
        self.assertEqual(by_name["building_farm3"]["dependencies"], ["shared"])
        self.assertEqual(by_name["click"]["type"], 2)
        self.assertEqual(by_name["loose"]["bundle"], "src", "loose files make a bundle named after their folder")
        path = self.out / "Bundles" / bundlepack.PLATFORM / "icons" / by_name["building_farm3"]["hash"] / "icons"
        with zipfile.ZipFile(path) as archive:
            self.assertEqual(archive.namelist(), ["BuildingFarm3.png"])
        binary = (self.out / bundlepack.PLATFORM / "manifest_binary.bytes").read_bytes()
        self.assertEqual(binary[:6], b"MBIN\x02\x86")
        self.assertEqual((self.root / "res" / "bundles" / bundlepack.PLATFORM / "manifest_binary").read_bytes(), binary)

    def test_a_second_run_writes_nothing_and_a_change_replaces_the_old_version(self):
        first = bundlepack.pack([self.src], self.out, None)
        files = {p: p.stat().st_mtime_ns for p in self.out.rglob("*") if p.is_file()}
        self.assertEqual(bundlepack.pack([self.src], self.out, None), first)
        self.assertEqual({p: p.stat().st_mtime_ns for p in self.out.rglob("*") if p.is_file()}, files)

        (self.src / "shared" / "Click.wav").write_bytes(b"changed")
        second = {e["name"]: e["hash"] for e in bundlepack.pack([self.src], self.out, None)}
        old = {e["name"]: e["hash"] for e in first}
        self.assertNotEqual(second["click"], old["click"])
        self.assertEqual(second["building_farm3"], old["building_farm3"])
        versions = list((self.out / "Bundles" / bundlepack.PLATFORM / "shared").iterdir())
        self.assertEqual([v.name for v in versions], [second["click"]])

    def test_reads_the_art_steps_atlas_pages_and_sound_libraries(self):
        art = self.root / "art"
        (art / "atlases").mkdir(parents=True)
        (art / "atlases" / "icons_1.png").write_bytes(b"page")
        for name in ("farm", "mill", "banner"):
            (art / f"{name}.png").write_bytes(name.encode())
        (art / "atlases.json").write_text(
            '{"atlases": {"icons_1": {"texture": "atlases/icons_1.png", "doNotUnload": true, "sprites": ['
            '{"name": "farm", "x": 0, "y": 0, "width": 8, "height": 4, "borders": [1, 2, 3, 4]},'
            '{"name": "mill", "x": 10, "y": 0, "width": 4, "height": 4}]}}}')
        (art / "index.json").write_text('{"libraries": {"UI_Sounds": {"playType": 0, "output": "Sounds", '
                                        '"clips": [{"name": "Click", "key": 3, "clipName": "click", "defaultVolume": 0.8}]}}}')
        packed = bundlepack.pack([art], self.out, self.root / "res")
        self.assertEqual({e["name"]: (e["bundle"], e["type"]) for e in packed},
                         {"farm": ("icons_1", 1), "mill": ("icons_1", 1), "banner": ("art", 0)})
        page = next(e for e in packed if e["name"] == "farm")
        with zipfile.ZipFile(self.out / "Bundles" / bundlepack.PLATFORM / "icons_1" / page["hash"] / "icons_1") as z:
            self.assertEqual(sorted(z.namelist()), ["icons_1.atlas", "icons_1.png"])
            self.assertEqual(z.read("icons_1.png"), b"page")
            settings = z.read("icons_1.atlas").decode()
        self.assertIn('texture="icons_1.png" doNotUnload="true"', settings)
        self.assertIn('<sprite name="farm" x="0" y="0" width="8" height="4" left="1" top="2" right="3" bottom="4"/>',
                      settings)
        xml = (self.root / "res" / "AudioLibraries" / "UI_Sounds.xml").read_text()
        self.assertIn('<clip name="Click" key="3" clipName="click" volume="0.8"/>', xml)
        self.assertIn('playType="OneShot"', xml)
        layers = (self.root / "res" / "AudioLibraries" / "AudioSettings.xml").read_text()
        self.assertIn('<layer name="Sounds" uid="1" commonSource="false" volume="1"/>', layers)

    def test_music_clips_and_other_trees_make_bundles_of_their_own(self):
        sounds = self.root / "sounds"
        sounds.mkdir()
        for name in ("city_theme", "click"):
            (sounds / f"{name}.wav").write_bytes(name.encode())
        (sounds / "index.json").write_text(
            '{"libraries": {"Ambient": {"playType": 1, "output": "Music", "clips": [{"name": "City", "key": 1, '
            '"clipName": "city_theme", "defaultVolume": 1}]}, "UI": {"playType": 0, "output": "Sounds", "clips": '
            '[{"name": "Click", "key": 2, "clipName": "click", "defaultVolume": 1}]}}}')
        templates = self.root / "templates"
        (templates / "Connection").mkdir(parents=True)
        (templates / "Connection" / "LoginScreen.xml").write_text("<SceneObject/>")
        extras = bundlepack.extra_bundles([f"scene_login={templates}:Connection/LoginScreen.xml"])
        packed = {e["name"]: e for e in bundlepack.pack([sounds], self.out, self.root / "res", extras)}
        self.assertEqual(packed["city_theme"]["bundle"], "music")
        self.assertEqual(packed["click"]["bundle"], "sounds")
        login = packed["login_screen"]
        with zipfile.ZipFile(self.out / "Bundles" / bundlepack.PLATFORM / "scene_login" / login["hash"] /
                             "scene_login") as z:
            self.assertEqual(z.namelist(), ["Connection/LoginScreen.xml"])
        with self.assertRaises(ValueError):
            bundlepack.extra_bundles(["scene_login"])

    def test_refuses_unknown_dependencies_and_bad_names(self):
        (self.src / "icons" / "bundle.json").write_text('{"dependencies": ["nowhere"]}')
        with self.assertRaises(ValueError):
            bundlepack.pack([self.src], self.out, None)
        (self.src / "icons" / "bundle.json").unlink()
        (self.src / "Bad Name").mkdir()
        with self.assertRaises(ValueError):
            bundlepack.pack([self.src], self.out, None)


if __name__ == "__main__":
    unittest.main()
