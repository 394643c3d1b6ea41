"""The sample game data: every module defines some of the bundle's lists (see tools/gdpack)."""
