#!/usr/bin/env bash
# Installs what is needed, builds the program, its engine and the program folder
# (not the tests or benchmarks) and starts Vorn2003. It needs a display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --parallel --target vorn_program
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "Vorn2003 is built in $root/build/program; it needs a display to run (start it in a desktop session)." >&2
  exit 1
fi
exec "$root/build/program/Vorn2003" "$@"
