#!/usr/bin/env bash
# Installs what is needed, builds, assembles the program folder and starts Vorn2003.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --parallel
exec "$root/build/program/Vorn2003" "$@"
