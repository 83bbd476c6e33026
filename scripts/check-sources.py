#!/usr/bin/env python3
"""Fails when a .cpp file is named by no build file, so it belongs to no target.

Reads every CMakeLists.txt and *.cmake under the root without configuring
anything: a source is named by its path relative to the build file's folder,
through ${CMAKE_CURRENT_SOURCE_DIR}, ${PROJECT_SOURCE_DIR} or a variable set
from them in the same file, or by a file(GLOB) pattern that matches it.
Usage: check-sources.py [source root]   (default: the repository)
"""
import fnmatch
import os
import re
import sys

# Folders that hold no sources of ours: build trees and the gates' own fixtures
# (each a small tree of its own that a gate must refuse).
SKIPPED = {"build", "dist", ".git", os.path.join("tests", "native", "fixtures")}
SOURCE = re.compile(r"[^\s()\"]+\.cpp\b")
SET_VAR = re.compile(r"set\(\s*(\w+)\s+([^\s)]+)\s*\)")


def walk(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if os.path.relpath(os.path.join(folder, d), root) not in SKIPPED)
        yield folder, files


def named_sources(root, folder, text):
    """Absolute paths (or glob patterns) of the .cpp files a build file names."""
    variables = {"CMAKE_CURRENT_SOURCE_DIR": folder, "PROJECT_SOURCE_DIR": root, "CMAKE_SOURCE_DIR": root}
    for name, value in SET_VAR.findall(text):
        if value.startswith("${"):
            variables[name] = value

    def expand(token):
        for _ in range(4):
            token = re.sub(r"\$\{(\w+)\}", lambda m: variables.get(m.group(1), m.group(0)), token)
        return token
    for token in SOURCE.findall(text):
        path = expand(token)
        if "${" in path or "$<" in path:
            continue
        yield os.path.normpath(os.path.join(folder, path))


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    named = set()
    patterns = []
    sources = []
    for folder, files in walk(root):
        for name in files:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    for path in named_sources(root, folder, f.read()):
                        if "*" in path:
                            patterns.append(path)
                        else:
                            named.add(path)
            elif name.endswith(".cpp"):
                sources.append(os.path.join(folder, name))
    orphans = [s for s in sorted(sources)
               if s not in named and not any(fnmatch.fnmatch(s, p) for p in patterns)]
    for s in orphans:
        print(f"sources: {os.path.relpath(s, root)} is in no target", file=sys.stderr)
    if orphans:
        return 1
    print(f"sources: each of {len(sources)} .cpp files belongs to a target")
    return 0


if __name__ == "__main__":
    sys.exit(main())
