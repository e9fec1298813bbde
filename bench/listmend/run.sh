#!/usr/bin/env bash
# Times listmend converting a 1,000,000-line WinAMP list against awk writing the same entry
# lines, side by side, best of several runs each. Fails when listmend takes more than 1.5
# times as long as awk. Builds nothing: pass the listmend binary (a Release build).
#   bench/listmend/run.sh [path/to/listmend]     (default build/release/bin/listmend)
# LINES and RUNS override the list length (1000000) and the repetitions (5).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
listmend=${1:-$root/build/release/bin/listmend}
lines=${LINES:-1000000}
runs=${RUNS:-5}
limit=1.5

if [[ ! -x $listmend ]]; then
  echo "bench/listmend: no listmend at $listmend (build a Release configuration first)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A WinAMP list with CR LF line ends, as WinAMP writes it.
awk -v n="$lines" 'BEGIN { for (i = 1; i <= n; i++) printf "C:\\MUSIC\\Artist %04d\\Album %03d\\%02d - Track number %07d.mp3\r\n", i % 5000, i % 700, i % 30, i }' \
  >"$work/list.m3u"

now_ns() { date +%s%N; }

# Prints the wall time of one run of the given command in seconds.
time_listmend() {
  rm -f "$work/out.mpl"
  local start end
  start=$(now_ns)
  "$listmend" "$work/list.m3u" "$work/out.mpl" >/dev/null
  end=$(now_ns)
  echo $(( end - start ))
}
time_awk() {
  local start end
  start=$(now_ns)
  awk '{print "File" NR "=" $0}' "$work/list.m3u" >"$work/out.awk"
  end=$(now_ns)
  echo $(( end - start ))
}

best_listmend=
best_awk=
for (( run = 1; run <= runs; run++ )); do
  t=$(time_listmend); [[ -z $best_listmend || $t -lt $best_listmend ]] && best_listmend=$t
  t=$(time_awk);      [[ -z $best_awk || $t -lt $best_awk ]] && best_awk=$t
done

# Same entry lines: awk keeps each line's CR in $0 and adds the LF.
if ! cmp -s <(sed '1d;$d' "$work/out.mpl") "$work/out.awk"; then
  echo "bench/listmend: listmend and awk wrote different entry lines" >&2
  exit 1
fi

awk -v l="$best_listmend" -v a="$best_awk" -v n="$lines" -v runs="$runs" -v limit="$limit" 'BEGIN {
  ratio = l / a
  printf "lines: %d, best of %d runs\n", n, runs
  printf "listmend: %.3f s\n", l / 1e9
  printf "awk:      %.3f s\n", a / 1e9
  printf "ratio:    %.2f (limit %.1f)\n", ratio, limit
  exit ratio > limit ? 1 : 0
}'
