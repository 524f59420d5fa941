#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over every source file under src/, one process per core,
# and fails on any finding. Each finding is printed once, even when a header is reached from many
# files, followed by the count per check.
# Usage: scripts/tidy.sh [BUILD_DIR]   (default: build; configured and built, for its
#        compile_commands.json and the generated headers)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build_dir="${1:-${QUILVANE_BUILD_DIR:-build}}"
tidy="${CLANG_TIDY:-clang-tidy-14}"

if [ ! -f "$build_dir/compile_commands.json" ]; then
    echo "tidy: $build_dir/compile_commands.json is missing; configure and build first" >&2
    exit 2
fi

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

mapfile -t files < <(find src -name '*.cpp' | sort)
# Each file's output goes to its own log, so parallel runs cannot interleave their lines.
status=0
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -I{} sh -c \
    '"$1" -p "$2" --quiet --header-filter="^$3/src/" "$3/$4" >"$5/$(echo "$4" | tr / _).log" 2>&1' \
    sh "$tidy" "$build_dir" "$root" {} "$logs" || status=$?

findings="$(awk -v root="$root/" '
    # One finding per place and check: clang-tidy sometimes words the same one twice.
    function flush() {
        if (block == "")
            return
        check = "(no check named)"
        if (match(head, /\[[^]]+\]$/)) {
            check = substr(head, RSTART + 1, RLENGTH - 2)
            sub(/,-warnings-as-errors$/, "", check)
        }
        split(head, at, ": ")
        key = at[1] " " check
        if (!(key in seen)) {
            seen[key] = 1
            print block
            count[check]++
            total++
        }
        block = ""
    }
    FNR == 1 { flush() }
    { gsub(root, "") }
    /^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$/ { next }
    /^[^ ]+:[0-9]+:[0-9]+: (warning|error): / { flush(); head = $0; block = $0; next }
    # Follows any finding of a compiler diagnostic, already shown.
    /^Error while processing / { next }
    { if (block != "") block = block "\n" $0 }
    END {
        flush()
        if (total > 0) {
            print ""
            for (c in count) printf "%5d  %s\n", count[c], c | "sort -k2"
            close("sort -k2")
            printf "tidy: %d finding(s)\n", total
        }
    }' "$logs"/*.log)"

if [ -n "$findings" ]; then
    echo "$findings"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "tidy: clang-tidy failed without a finding (status $status)" >&2
    exit 1
fi
echo "tidy: ${#files[@]} files under src/, no finding"
