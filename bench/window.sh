#!/usr/bin/env bash
# Frames of the game in a window against the floor (a GLFW + GLES program that clears and swaps),
# on a private Xvfb and its software renderer, each with all cores and pinned to two
# (taskset -c 0,1). The programs run alternately, ROUNDS times each, so a busy machine slows
# them alike; the table gives each one's median over the rounds and its frame time as a
# multiple of the floor's in the same setting. `floor-draw` is the floor drawing one textured
# triangle with one shader: on a software renderer, the least a program that draws anything pays
# in start-up and memory. Beside the times, each scene's most draw calls and triangles in a frame,
# against the limits a phone's GPU is given (120 draws, 60,000 triangles).
#
#   bench/window.sh [BUILD_DIR]     (default build/bench; cmake --preset bench first)
#   ROUNDS=3 FRAMES=300 SCENES="menu zigzag" bench/window.sh
#   PIN=2,3 ALL=2-14 bench/window.sh  (on a shared machine: the two cores to pin to, and the
#                                      cores that stand for "all")
set -euo pipefail
build=${1:-build/bench}
rounds=${ROUNDS:-3}
frames=${FRAMES:-300}
scenes=${SCENES:-"menu zigzag zigzag-still level:1:4 level-still:1:4"}
for program in window_floor window_scene; do
    [[ -x $build/bench/$program ]] || { echo "window.sh: no $build/bench/$program (build the bench preset)" >&2; exit 1; }
done

exec {fd}< <(Xvfb -displayfd 1 -screen 0 1920x1920x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 10 -u "$fd" display || { echo "window.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display
unset WAYLAND_DISPLAY

results=$(mktemp)
trap 'kill $xvfb 2>/dev/null || true; rm -f "$results"' EXIT
for ((round = 1; round <= rounds; ++round)); do
    for cores in all two; do
        pin=()
        [[ $cores == all && -n ${ALL:-} ]] && pin=(taskset -c "$ALL")
        [[ $cores == two ]] && pin=(taskset -c "${PIN:-0,1}")
        for scene in floor floor-draw $scenes; do
            if [[ $scene == floor ]]; then
                line=$("${pin[@]}" "$build/bench/window_floor" "$frames")
            elif [[ $scene == floor-draw ]]; then
                line=$("${pin[@]}" "$build/bench/window_floor" "$frames" draw)
            else
                line=$("${pin[@]}" "$build/bench/window_scene" "$scene" "$frames")
            fi
            echo "cores=$cores $line" | tee -a "$results" >&2
        done
    done
done

python3 - "$results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    f = dict(kv.split("=", 1) for kv in line.split())
    rows.setdefault((f["cores"], f["scene"]), []).append(f)
def median(runs, key):
    return statistics.median(float(r[key]) for r in runs)
print(f"{'cores':5} {'scene':18} {'size':9} {'fps':>7} {'p50 ms':>7} {'p99 ms':>7} {'p99/p50':>7} "
      f"{'x floor':>7} {'start ms':>8} {'x floor':>7} {'peak MB':>7} {'x floor':>7} "
      f"{'draws':>5} {'/ 120':>5} {'triangles':>9} {'/ 60000':>7}")
for (cores, scene), runs in rows.items():
    floor = rows[(cores, "floor")]
    p50, p99 = median(runs, "p50_ms"), median(runs, "p99_ms")
    start, peak = median(runs, "start_ms"), median(runs, "peak_mb")
    print(f"{cores:5} {scene:18} {runs[0]['size']:9} {median(runs, 'fps'):7.1f} {p50:7.2f} {p99:7.2f} "
          f"{p99 / p50:7.2f} {p50 / median(floor, 'p50_ms'):7.2f} {start:8.1f} "
          f"{start / median(floor, 'start_ms'):7.2f} {peak:7.1f} {peak / median(floor, 'peak_mb'):7.2f}"
          + (f" {max(int(r['draws']) for r in runs):5} {'ok' if max(int(r['draws']) for r in runs) <= 120 else 'OVER':>5}"
             f" {max(int(r['triangles']) for r in runs):9} {'ok' if max(int(r['triangles']) for r in runs) <= 60000 else 'OVER':>7}"
             if 'draws' in runs[0] else ""))
PY
