#!/usr/bin/env bash
# Start-up to the Intro dialog painted, against a minimal Qt Widgets
# dialog, headless (offscreen) and under Xvfb: wall time and peak RSS
# from /usr/bin/time over several runs; prints the medians and ratios.
#
#   bench/startup/run.sh [build-dir] [runs]
#
# The program is run with VORNAK_EXIT_AFTER_INTRO=1, which ends it as soon
# as the Intro dialog has been painted.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-15}"
vornak="$build/src/shell/vornak"
minimal_build="$build/bench-startup-minimal"

if [ ! -x "$vornak" ]; then
    echo "no program at $vornak: build it first" >&2
    exit 1
fi
if [ -z "${VORNAK_BENCH_INNER:-}" ]; then
    cmake -S "$here" -B "$minimal_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$minimal_build" >/dev/null
fi
minimal="$minimal_build/minimal"

# Median wall time and peak RSS of a program: prints "ms KiB".
measure() {
    local out
    out="$(mktemp)"
    VORNAK_EXIT_AFTER_INTRO=1 timeout 20 "$1" >/dev/null 2>&1 || true # warm the page cache
    local start end rss
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$out.rss" env VORNAK_EXIT_AFTER_INTRO=1 timeout 20 "$1" >/dev/null 2>&1
        end=$(date +%s%N)
        rss=$(tail -n 1 "$out.rss")
        echo "$(( (end - start) / 1000 )) $rss" >>"$out"
    done
    python3 - "$out" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip() and l[0].isdigit()]
t = statistics.median(int(r[0]) for r in rows) / 1000  # µs to ms
m = statistics.median(int(r[1]) for r in rows)
print(f"{t:.0f} {m}")
PY
    rm -f "$out" "$out.rss"
}

report() {
    local label="$1" v m
    v="$(measure "$vornak")"
    m="$(measure "$minimal")"
    python3 - "$label" $v $m <<'PY'
import sys
label, vt, vm, mt, mm = sys.argv[1], *map(float, sys.argv[2:])
print(f"{label:10s} vornak {vt:5.0f} ms {vm/1024:6.1f} MiB | minimal {mt:5.0f} ms {mm/1024:6.1f} MiB"
      f" | time x{vt/mt:.2f} (goal <= 1.5), memory x{vm/mm:.2f} (goal <= 1.3)")
PY
}

if [ "${VORNAK_BENCH_INNER:-}" = xvfb ]; then
    QT_QPA_PLATFORM=xcb report xvfb
    exit 0
fi
QT_QPA_PLATFORM=offscreen report offscreen
# The same measurements once more inside one X server for all runs.
VORNAK_BENCH_INNER=xvfb xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
