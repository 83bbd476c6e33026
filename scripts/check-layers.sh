#!/usr/bin/env bash
# Fails when an include of ours points up a layer:
#   toolkit/                      includes only toolkit/
#   keysound/ spectrum/ snow/ organizer/ translate/
#                                 include only themselves and toolkit/
#   app/                          wires the program: may include all of them
#   service/                      the translation service, a program apart: only itself
# Usage: check-layers.sh [source root]   (default: the repository)
set -uo pipefail
root=${1:-"$(dirname "$0")/.."}
subsystems=(keysound spectrum snow organizer translate)

status=0
check() {  # folder, allowed folders...
  local folder=$1; shift
  local allowed=" $* " file line target
  [ -d "$root/$folder" ] || return 0
  while IFS= read -r file; do
    while IFS= read -r line; do
      target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' <<<"${line#*:}")
      [ -n "$target" ] || continue
      if [[ $allowed != *" $target "* ]]; then
        echo "layers: ${file#"$root"/}:${line%%:*} includes $target/ (allowed: $*)" >&2
        status=1
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
  done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \))
}

check toolkit toolkit
for s in "${subsystems[@]}"; do check "$s" "$s" toolkit; done
check service service

[ "$status" -eq 0 ] && echo "layers: every include points down"
exit "$status"
