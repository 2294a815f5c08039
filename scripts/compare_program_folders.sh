#!/usr/bin/env bash
# Compares two assembled program folders (for example one built from main and
# one from a branch that changes how the build assembles it): the same file
# names, the same bytes in every installed file, and the same rows and tables
# in every database (compared as SQL dumps, since two builds of one database
# differ in their pages). Exits 0 when they agree, 1 with the differences.
#   scripts/compare_program_folders.sh <program folder A> <program folder B>
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 <program folder A> <program folder B>" >&2
    exit 2
fi
a=$1
b=$2
status=0
list() { (cd "$1" && find . -type f ! -name '*.building' | LC_ALL=C sort); }
if ! diff <(list "$a") <(list "$b"); then
    echo "the two folders hold different files" >&2
    status=1
fi
while IFS= read -r file; do
    [ -f "$b/$file" ] || continue
    case "$file" in
    *.mdb | *.MDB)
        if ! cmp -s <(sqlite3 "$a/$file" .dump) <(sqlite3 "$b/$file" .dump); then
            echo "database differs: $file" >&2
            status=1
        fi
        ;;
    *)
        if ! cmp -s "$a/$file" "$b/$file"; then
            echo "file differs: $file" >&2
            status=1
        fi
        ;;
    esac
done < <(list "$a")
[ $status -eq 0 ] && echo "the program folders agree"
exit $status
