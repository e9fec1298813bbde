#!/usr/bin/env bash
# ReadSongInfo with the tag over 4,000 files on a warm cache, side by side with a minimal C
# program that opens each file, reads its first 1,028 and last 128 bytes and closes it.
# Prints the median of each over ROUNDS alternating runs and their ratio; fails above 1.5.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/bench-tags"
rounds=${ROUNDS:-9}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHTUN_BENCH=ON -DZEPHTUN_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_read_song_info bench_minimal_read -j2 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A few real songs (lame, tagged by id3v2 with an ID3v2 tag first and an ID3v1 tag last),
# copied to 4,000 files.
for n in 1 2 3; do
  sox -n -r 44100 -c 2 "$work/tone$n.wav" synth 1.$n sine $((300 * n))
  lame --quiet -b $((64 * n)) "$work/tone$n.wav" "$work/song$n.mp3"
  id3v2 -t "Song $n" -a "Artist" -A "Album" -y 2024 -g $n "$work/song$n.mp3"
done
mkdir "$work/songs"
for i in $(seq 1 4000); do
  cp "$work/song$(( i % 3 + 1 )).mp3" "$work/songs/$i.mp3"
done
find "$work/songs" -name '*.mp3' | sort > "$work/list"

ours=() minimal=()
"$build/bin/bench_read_song_info" "$work/list" >/dev/null  # warms the cache
"$build/bin/bench_minimal_read" "$work/list" >/dev/null
for _ in $(seq 1 "$rounds"); do
  ours+=("$("$build/bin/bench_read_song_info" "$work/list" | cut -d' ' -f1)")
  minimal+=("$("$build/bin/bench_minimal_read" "$work/list" | cut -d' ' -f1)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ours_ns=$(median "${ours[@]}")
minimal_ns=$(median "${minimal[@]}")
awk -v o="$ours_ns" -v m="$minimal_ns" 'BEGIN {
  printf "ReadSongInfo:  %.2f ms for 4000 files (%.2f us a file)\n", o / 1e6, o / 4000e3
  printf "minimal C:     %.2f ms for 4000 files (%.2f us a file)\n", m / 1e6, m / 4000e3
  printf "ratio:         %.2f (at most 1.5)\n", o / m
  exit (o / m > 1.5) }'
