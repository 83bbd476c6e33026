#!/usr/bin/env bash
# Builds the three trees and the Windows release zip:
#   build/native  portable logic + native tests (ASan/UBSan)
#   build/win64   x86_64 gadget, Wine tests, probes (run under wine64)
#   build/win32   i686 gadget, the release (run by scripts/tier32.sh under emulation)
#   dist/         Lorvane-<version>-win32.zip: Lorvane.exe with sound/ beside it, and
#                 the translation service lorvane-translate.exe with its dictionary,
#                 both stripped; Lorvane-<version>-win32-symbols.zip: the same two
#                 exes unstripped (same layout), to read crash addresses against
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

configure() {  # dir, extra args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

configure build/native -DCMAKE_BUILD_TYPE=Debug
cmake --build build/native -j "$jobs"

configure build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/win64 -j "$jobs"

configure build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release -DLORVANE_TESTS=OFF
cmake --build build/win32 -j "$jobs"

version=$(sed -n 's/^project(Lorvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Lorvane" dist
i686-w64-mingw32-strip -o "$stage/Lorvane/Lorvane.exe" build/win32/app/Lorvane.exe
cp -r sound "$stage/Lorvane/sound"
# The translation service the gadget starts on 127.0.0.1, its dictionary and
# the notices their licences ask for.
i686-w64-mingw32-strip -o "$stage/Lorvane/lorvane-translate.exe" build/win32/service/lorvane-translate.exe
cp service/data/cedict_index.txt "$stage/Lorvane/"
cp service/data/README.md "$stage/Lorvane/cedict_index-LICENSE.md"
cp /usr/local/src/cpp-httplib-0.11.4+ds-1+deb12u1/LICENSE "$stage/Lorvane/cpp-httplib-LICENSE.txt"
rm -f "dist/Lorvane-$version-win32.zip"
(cd "$stage" && zip -qr -X "$OLDPWD/dist/Lorvane-$version-win32.zip" Lorvane)
rm -f "dist/Lorvane-$version-win32-symbols.zip"
zip -qj -X "dist/Lorvane-$version-win32-symbols.zip" build/win32/app/Lorvane.exe build/win32/service/lorvane-translate.exe
echo "build: release dist/Lorvane-$version-win32.zip ($(du -h "dist/Lorvane-$version-win32.zip" | cut -f1))"
