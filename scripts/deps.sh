#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, only what is missing.
# Needs root (or sudo). The 32-bit release tier also wants the i386 Wine loader
# and the user-mode emulator that runs it (scripts/tier32.sh registers that
# emulator); when they cannot be installed, only that tier is skipped.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools
  wine64 xvfb x11-utils xdotool imagemagick inotify-tools pulseaudio pulseaudio-utils
  locales fonts-wqy-microhei zip python3 procps patch xz-utils
  clang libclang-rt-14-dev clang-format clang-tidy shellcheck flake8
  gnuplot-nox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}" >&2
  as_root apt-get update -q
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Chinese argv and code page 936 under Wine need the zh_CN.UTF-8 locale; the
# tests of other code pages run Wine under en_US (1252) and ja_JP (932).
missing_locales=()
for wanted in zh_CN en_US ja_JP; do
  locale -a 2>/dev/null | grep -qi "^${wanted}\.utf-\?8$" || missing_locales+=("$wanted")
done
if ((${#missing_locales[@]})); then
  echo "deps: generating ${missing_locales[*]/%/.UTF-8}" >&2
  for wanted in "${missing_locales[@]}"; do
    as_root sed -i "s/^# *${wanted}.UTF-8 UTF-8/${wanted}.UTF-8 UTF-8/" /etc/locale.gen
    grep -q "^${wanted}.UTF-8 UTF-8" /etc/locale.gen || echo "${wanted}.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  done
  as_root locale-gen >/dev/null
fi

# The translation service's HTTP library, cpp-httplib, as one header for every
# compiler: Debian's binary package splits it into a Linux shared library, so
# the header-only form comes from Debian's source package of the same version,
# with Debian's patches applied.
httplib_version=0.11.4+ds-1+deb12u1
httplib_dir=/usr/local/src/cpp-httplib-$httplib_version
if [ ! -s "$httplib_dir/httplib.h" ]; then
  echo "deps: fetching the source of cpp-httplib $httplib_version" >&2
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src ' /etc/apt/sources.list; then
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' 'Components: main' \
      'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  fi
  as_root apt-get update -q
  work=$(mktemp -d)
  (cd "$work" && apt-get source --download-only -q "cpp-httplib=$httplib_version" >/dev/null 2>&1 \
    && tar xf cpp-httplib_*.orig.tar.xz && tar xf cpp-httplib_*.debian.tar.xz \
    && src=$(find . -maxdepth 2 -name httplib.h -printf '%h\n' | head -n 1) \
    && while read -r p; do [ -n "$p" ] && patch -s -d "$src" -p1 <"debian/patches/$p"; done <debian/patches/series \
    && as_root install -D -m 644 "$src/httplib.h" "$httplib_dir/httplib.h" \
    && as_root install -m 644 "$src/LICENSE" "$httplib_dir/LICENSE")
  rm -rf "$work"
  [ -s "$httplib_dir/httplib.h" ] || { echo "deps: could not fetch cpp-httplib $httplib_version" >&2; exit 1; }
fi

# The 32-bit release runs under wine32:i386, emulated by qemu-i386. A failure
# here leaves the other tiers alone: scripts/tier32.sh reports the tier skipped.
packages32=(qemu-user-static wine32:i386)
missing32=()
for p in "${packages32[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing32+=("$p")
done
if [ ${#missing32[@]} -gt 0 ]; then
  echo "deps: installing ${missing32[*]}" >&2
  if ! {
    { dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386; } &&
      as_root apt-get update -q &&
      DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing32[@]}"
  }; then
    echo "deps: could not install ${missing32[*]}; the 32-bit release tier will be skipped" >&2
  fi
fi
