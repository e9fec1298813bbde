#!/usr/bin/env bash
# Adding a folder of 4,000 lame-made 3-s songs with ID3v1 tags to the real front end, on a warm
# cache, in a Release build: the time until every row shows its information and the longest
# gap of the user-interface thread's loop meanwhile, for ROUNDS runs (default 5). Goals: at most
# 0.35 s and under 50 ms. Figures and method: NOTES.md beside this script.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/bench-adding"
rounds=${ROUNDS:-5}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHTUN_BENCH=ON >/dev/null
cmake --build "$build" --target bench_adding zephtun -j2 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/bench/adding/make-corpus" "$work/songs" 4000
cat "$work"/songs/*/*.mp3 >/dev/null  # warms the cache
for _ in $(seq 1 "$rounds"); do
  "$build/bin/bench_adding" "$work/songs"
done
