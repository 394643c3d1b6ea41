"""Loads the game data's readable source: a folder of Python modules and a version file.

Each module of the folder (names starting with "_" excepted) may define lists whose names are
fields of GDBundle; the bundle is the union of them. The modules form one package, so they share their formulas
through relative imports (`from .formulas import curve`). A list defined by two modules is an error.
"""

import importlib
import json
import os
import sys
import types

_PACKAGE = "orbisk_gamedata"


class ContentError(Exception):
    pass


def load_version(folder):
    path = os.path.join(folder, "version.json")
    with open(path, encoding="utf-8") as handle:
        version = json.load(handle)
    for key, kind in (("GDVersion", int), ("GDLevel", int)):
        if not isinstance(version.get(key, 1), kind) or isinstance(version.get(key), bool):
            raise ContentError(f"{path}: {key} must be an integer")
    if "GDVersion" not in version:
        raise ContentError(f"{path}: GDVersion is missing")
    return version


def _modules(folder):
    return sorted(name[:-3] for name in os.listdir(folder)
                  if name.endswith(".py") and not name.startswith("_"))


def load_bundle(folder, field_names):
    """Returns the bundle as a dict of lists, in the order of `field_names`."""
    sys.dont_write_bytecode = True
    for name in [n for n in sys.modules if n == _PACKAGE or n.startswith(_PACKAGE + ".")]:
        del sys.modules[name]
    package = types.ModuleType(_PACKAGE)
    package.__path__ = [folder]
    sys.modules[_PACKAGE] = package
    importlib.invalidate_caches()

    found = {}
    for module_name in _modules(folder):
        module = importlib.import_module(f"{_PACKAGE}.{module_name}")
        for field in field_names:
            if field in vars(module):
                if field in found:
                    raise ContentError(f"{field} is defined by both {found[field][0]} and {module_name}")
                found[field] = (module_name, list(getattr(module, field)))
    return {field: found[field][1] for field in field_names if field in found}
