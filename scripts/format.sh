#!/usr/bin/env bash
# Formats the C++ code with the project's .clang-format; the whole tree is
# kept formatted, so whole files are formatted and checked.
#
#   scripts/format.sh                 formats every C++ file git tracks
#   scripts/format.sh FILE...         formats the given files
#   scripts/format.sh --check         lists what formatting would change in
#                                     every tracked C++ file; exits 1 when
#                                     anything would, 2 when the formatter fails
#   scripts/format.sh --check FILE... the same for the given files
#
# A commit that only reformats belongs in .git-blame-ignore-revs, so that
# `git blame` (with blame.ignoreRevsFile set) looks past it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

check=false
if [ "${1:-}" = "--check" ]; then
    check=true
    shift
fi
if [ "${1:-}" = "--" ]; then
    shift
fi

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
    echo "format.sh: $clang_format is not installed (scripts/setup.sh installs clang-format)" >&2
    exit 2
fi

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        echo "format.sh: not in a git checkout; name the files to format" >&2
        exit 2
    fi
    mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' '*.hxx')
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "format.sh: no C++ files"
    exit 0
fi

if ! $check; then
    exec "$clang_format" -i --style=file -- "${files[@]}"
fi

# Each file against what the formatter makes of it. A formatter that fails
# (a missing file, a broken .clang-format) fails the check.
formatted="$(mktemp)"
trap 'rm -f "$formatted"' EXIT
unformatted=0
for file in "${files[@]}"; do
    "$clang_format" --style=file -- "$file" >"$formatted" || {
        echo "format.sh: $clang_format failed on $file" >&2
        exit 2
    }
    if ! diff -u --label "$file" --label "$file (formatted)" "$file" "$formatted"; then
        unformatted=$((unformatted + 1))
    fi
done
if [ "$unformatted" -ne 0 ]; then
    echo "format.sh: $unformatted file(s) are not formatted; run scripts/format.sh" >&2
    exit 1
fi
echo "format.sh: the ${#files[@]} C++ files are formatted"
