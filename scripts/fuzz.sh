#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (build/fuzz) and runs each
# for a bounded time from its committed seeds (fuzz/seeds/<target>) and the
# corpus earlier runs grew (build/fuzz/corpus/<target>).
#   scripts/fuzz.sh [seconds per target]     default 15; test.sh runs the default
#   scripts/fuzz.sh 3600                     a longer run on demand
# A finding (crash, sanitizer report, failed check, time-out) is kept in
# build/fuzz/findings/<target>/ and makes the run fail. Last line:
#   fuzz: N targets, R runs, F findings
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
seconds=${1:-15}
targets=(url_parts form_encoding reply_parsing service_request wav_reader)

if ! { cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
  cmake --build build/fuzz -j "$(nproc)" >/dev/null; }; then
  echo "fuzz: build failed" >&2
  exit 1
fi

total_runs=0
findings=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  found=build/fuzz/findings/$t
  mkdir -p "$corpus" "$found"
  log=$(mktemp)
  "build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$found/" "$corpus" "fuzz/seeds/$t" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
  total_runs=$((total_runs + ${runs:-0}))
  if [ "$rc" -ne 0 ]; then
    findings=$((findings + 1))
    echo "fuzz: $t found a fault (exit $rc), kept in $found:" >&2
    grep -E -A12 'ERROR|deadly|SUMMARY' "$log" | head -n 40 >&2
  else
    echo "fuzz: $t ${runs:-0} runs in ${seconds} s, corpus $(find "$corpus" -type f | wc -l) inputs"
  fi
  rm -f "$log"
done
echo "fuzz: ${#targets[@]} targets, $total_runs runs, $findings findings"
[ "$findings" -eq 0 ]
