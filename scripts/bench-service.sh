#!/usr/bin/env bash
# Benchmark of the translation service: a release build (no sanitizers) in
# build/bench-release, started on a free port of 127.0.0.1 with the shipped
# dictionary, and 8 clients in parallel for 10 seconds (override with
# --clients N --seconds N). Prints requests per second and latency percentiles.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/bench-release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLORVANE_SANITIZE=OFF -DLORVANE_TESTS=OFF >/dev/null
cmake --build "$dir" --target lorvane_translate lorvane_service_load lorvane_segmentation_bench lorvane_long_text_bench

port_file=$(mktemp)
rm -f "$port_file"
"$dir/service/lorvane-translate" --port 0 --port-file "$port_file" >/dev/null &
service=$!
# The script's own status survives the clean-up (wait would return the
# killed service's 143).
stop_service() {
  local status=$?
  kill "$service" 2>/dev/null || true
  wait "$service" 2>/dev/null || true
  rm -f "$port_file"
  exit "$status"
}
trap stop_service EXIT
for _ in $(seq 300); do [ -s "$port_file" ] && break; sleep 0.1; done
[ -s "$port_file" ] || { echo "bench-service: the service did not come up" >&2; exit 1; }
"$dir/bench/service/lorvane_service_load" --port "$(cat "$port_file")" --clients 8 --seconds 10 "$@"
