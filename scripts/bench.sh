#!/usr/bin/env bash
# Runs every benchmark program of a build; the start-up and click-to-paint
# benchmarks run the program on a virtual X display of the script's own when
# no display is set, and the submittal benchmark once more for the peak memory
# with the largest project's submittal in the viewer. Ends with every goal
# line (its figures, ratio and verdict, all measured in the same run; a ratio
# is the median of the rounds' ratios, both sides measured in each round) and
# the peak memory figures.
#
# VORN_BUILD_DIR  the build folder whose programs run: an existing one (for
#                 a release build's figures, configured with
#                 -DCMAKE_BUILD_TYPE=Release), brought up to date first; by
#                 default build-release/ in the checkout, configured for a
#                 release build when it is not there yet.
# VORN_BUILD_JOBS the parallel jobs of that build (3 by default): the machine
#                 may be shared.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${VORN_BUILD_JOBS:-3}"
case "$jobs" in
'' | *[!0-9]* | 0)
  echo "VORN_BUILD_JOBS must be a number of jobs from 1 up, not '$jobs'" >&2
  exit 2
  ;;
esac
"$root/scripts/setup.sh"
. "$root/scripts/ccache-env.sh"
if [ -n "${VORN_BUILD_DIR:-}" ]; then
  if [ ! -f "$VORN_BUILD_DIR/CMakeCache.txt" ]; then
    echo "VORN_BUILD_DIR=$VORN_BUILD_DIR is no configured build folder" >&2
    exit 2
  fi
  build="$(cd "$VORN_BUILD_DIR" && pwd)"
else
  build="$root/build-release"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS=OFF
  fi
fi
cmake --build "$build" --parallel "$jobs"
type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"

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

# How busy the machine is: its figures weigh on every absolute time.
load() { cut -d' ' -f1-3 /proc/loadavg; }

log="$(mktemp)"
status=0
echo "== the programs of $build (build type ${type:-not set}), on $(nproc) processors" | tee -a "$log"
if [ "$type" != "Release" ]; then
  echo "   (not a release build: its figures are not those of the program as shipped)" | tee -a "$log"
fi
for b in "$build"/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b") (load average $(load))" | tee -a "$log"
  "$b" 2>&1 | tee -a "$log" || status=1
done
submittal="$build/bench/incentives/bench_submittal"
if [ -x "$submittal" ]; then
  echo "== bench_submittal --memory" | tee -a "$log"
  "$submittal" --memory 2>&1 | tee -a "$log" || status=1
fi
echo
echo "== goals (load average at the end $(load))"
grep -E "goal (met|missed)|^for comparison" "$log" || true
echo "== peak memory"
grep -E "^peak memory( with|, started)" "$log" || true
rm -f "$log"
exit $status
