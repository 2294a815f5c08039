#!/usr/bin/env bash
# Formats C++ code with the project's .clang-format.
#
#   scripts/format.sh                 formats the lines changed since the base (below)
#   scripts/format.sh FILE...         formats the whole of the given files
#   scripts/format.sh --check         lists the changed lines that are not formatted;
#                                     exits 1 when there are any
#   scripts/format.sh --check FILE... the same for the changed lines of these files
#
# The base: FORMAT_BASE when set, else the merge base with main (origin/main
# in a clone without a local main), else the previous commit when HEAD is on
# main itself. Changed lines are those that differ between the base and the
# working tree (files git does not track yet are not looked at: add them
# first). Without any base (a single commit, no history) there are no
# changed lines and nothing is checked.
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
clang_format_diff="${CLANG_FORMAT_DIFF:-clang-format-diff}"
for tool in "$clang_format" "$clang_format_diff"; do
    if ! command -v "$tool" >/dev/null; then
        echo "format.sh: $tool is not installed (scripts/setup.sh installs clang-format)" >&2
        exit 2
    fi
done
extensions="c,cc,cpp,cxx,h,hh,hpp,hxx"

# The whole of the given files, unless only their changed lines are checked.
if [ $# -gt 0 ] && ! $check; then
    exec "$clang_format" -i --style=file "$@"
fi

base_commit() {
    if [ -n "${FORMAT_BASE:-}" ]; then
        git rev-parse --verify -q "${FORMAT_BASE}^{commit}" || {
            echo "format.sh: FORMAT_BASE $FORMAT_BASE is not a commit" >&2
            exit 2
        }
        return
    fi
    local head main_ref base
    head="$(git rev-parse -q --verify HEAD^{commit})" || return 0
    for main_ref in main origin/main; do
        if git rev-parse -q --verify "$main_ref^{commit}" >/dev/null; then
            base="$(git merge-base HEAD "$main_ref" 2>/dev/null)" || continue
            if [ "$base" != "$head" ]; then
                echo "$base"
                return
            fi
            break
        fi
    done
    # On main (or no main at all): the change of the last commit.
    git rev-parse -q --verify HEAD~1^{commit} || true
}

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "format.sh: not in a git checkout; name the files to format" >&2
    exit 2
fi
base="$(base_commit)"
if [ -z "$base" ]; then
    echo "format.sh: no base commit to compare with; nothing to check"
    exit 0
fi

# The changed lines: a unified diff without context, renames followed (a
# moved file brings only the lines that changed in it), fed to clang-format-diff.
changes() {
    git diff -M -U0 --no-color "$base" -- "$@"
}
format_diff=("$clang_format_diff" -p1 -sort-includes -style file -binary "$(command -v "$clang_format")"
             -regex ".*\\.($(echo "$extensions" | tr ',' '|'))")
if ! $check; then
    changes "$@" | "${format_diff[@]}" -i
    exit 0
fi

diff="$(changes "$@" | "${format_diff[@]}" || true)"
if [ -z "$diff" ]; then
    echo "format.sh: the changed lines since ${base:0:12} are formatted"
    exit 0
fi
echo "$diff"
echo
echo "format.sh: these changed lines (since ${base:0:12}) are not formatted; run scripts/format.sh" >&2
exit 1
