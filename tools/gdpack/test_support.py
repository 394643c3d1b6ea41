"""Shared set-up of the packer's tests: the schema compiled once, paths from the environment (ctest sets them) or
from the checkout."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

PROTOC = os.environ.get("ORBISK_PROTOC", "protoc")
SCHEMA_DIR = os.environ.get("ORBISK_SCHEMA_DIR", os.path.join(ROOT, "schema"))
GAMEDATA = os.environ.get("ORBISK_GAMEDATA", os.path.join(ROOT, "content", "gamedata"))
BUILT_BUNDLE = os.environ.get("ORBISK_GD_BUNDLE")

_temporary = tempfile.TemporaryDirectory(prefix="gdpack-test-")
SCHEMA_PB = os.path.join(_temporary.name, "schema.pb")


def proto_files():
    return sorted(os.path.join(SCHEMA_DIR, name) for name in os.listdir(SCHEMA_DIR) if name.endswith(".proto"))


def compile_schema():
    if not os.path.exists(SCHEMA_PB):
        subprocess.run([PROTOC, "-I", SCHEMA_DIR, f"--descriptor_set_out={SCHEMA_PB}", "--include_imports",
                        *proto_files()], check=True)
    return SCHEMA_PB


def protoc(mode, type_name, data):
    """Runs protoc --decode or --encode of a type of our package over bytes; returns its output bytes."""
    result = subprocess.run([PROTOC, f"--{mode}=orbisk.protocol.{type_name}", "-I", SCHEMA_DIR, *proto_files()],
                            input=data, capture_output=True, check=False)
    if result.returncode:
        raise AssertionError(f"protoc --{mode} failed: {result.stderr.decode()}")
    return result.stdout


def temporary_dir():
    return tempfile.TemporaryDirectory(prefix="gdpack-test-")
