#!/usr/bin/env bash
# Builds in release mode and runs every benchmark program; the start-up and
# click-to-paint benchmarks run the program on a virtual X display of the
# script's own when no display is set, and the submittal benchmark once more for the peak memory
# with the largest project's submittal in the viewer. Ends with every goal
# line (its figures, ratio and verdict, all measured in the same run) and the
# peak memory figures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
. "$root/scripts/ccache-env.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS=OFF
cmake --build "$root/build-release" --parallel

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 71 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      export DISPLAY=":$n"
      break
    fi
  done
fi

log="$(mktemp)"
status=0
for b in "$root"/build-release/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")" | tee -a "$log"
  "$b" 2>&1 | tee -a "$log" || status=1
done
submittal="$root/build-release/bench/incentives/bench_submittal"
if [ -x "$submittal" ]; then
  echo "== bench_submittal --memory" | tee -a "$log"
  "$submittal" --memory 2>&1 | tee -a "$log" || status=1
fi
echo
echo "== goals"
grep -E "goal (met|missed)|^for comparison" "$log" || true
echo "== peak memory"
grep -E "^peak memory( with|, started)" "$log" || true
rm -f "$log"
exit $status
