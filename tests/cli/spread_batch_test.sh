#!/usr/bin/env bash
# The README's example of a batch spread over several machines, run with GNU parallel on this
# machine alone (--sshlogin :): its report, design records, charts, messages and exit status must
# equal those of one quilvane-chart run over the same batch.
# Usage: spread_batch_test.sh PROGRAM_FOLDER README
set -euo pipefail
program_folder="$(cd "$1" && pwd)"
readme="$2"
if ! command -v parallel >/dev/null || ! command -v cjpeg >/dev/null; then
    echo "GNU parallel and cjpeg are needed (scripts/setup.sh installs them)" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export PATH="$program_folder:$PATH" PARALLEL_HOME="$work/parallel-home"

# The example is the first code block after the README's "Over several machines" paragraph; its
# list of machines becomes this one alone.
example="$(awk '/^\*\*Over several machines\.\*\*/ { found = 1 }
                found && /^```/ { if (inside) exit; inside = 1; next }
                inside' "$readme")"
if [ -z "$example" ] || ! grep -q '^machines=' <<<"$example"; then
    echo "no example with a machines= line after \"Over several machines\" in $readme" >&2
    exit 1
fi
example="$(sed 's/^machines=.*/machines=:/' <<<"$example")"

# The batch: three small photos and a file that is not a picture, which both runs refuse.
mkdir -p "$work/one/photos" "$work/spread/photos"
for i in 1 2 3; do
    awk -v s="$i" 'BEGIN { w = 64; h = 48; printf "P6\n%d %d\n255\n", w, h
                           for (y = 0; y < h; y++) for (x = 0; x < w; x++)
                               printf "%c%c%c", (x * 4 * s) % 256, (y * 5 + s * 40) % 256, ((x + y) * 3 * s) % 256 }' |
        LC_ALL=C cjpeg -quality 90 >"$work/one/photos/photo-$i.jpg"
done
echo "not a picture" >"$work/one/photos/broken.jpg"
cp "$work/one/photos/"* "$work/spread/photos/"

# One machine, one run.
(
    cd "$work/one/photos"
    status=0
    quilvane-chart *.jpg --method speckly --seed 42 --json --design '{name}.qlv' --chart '{name}.png' \
        >batch.json 2>messages.txt || status=$?
    echo "$status" >status.txt
)
# The example, with the messages the tool gave (GNU parallel adds its own notes).
(
    cd "$work/spread"
    bash -c "$example"$'\n''echo "$status" >status.txt' 2>messages.all
    grep '^quilvane-chart: ' messages.all >photos/messages.txt || true
)

failed=0
for file in batch.json messages.txt status.txt photo-1.qlv photo-2.qlv photo-3.qlv photo-1.png photo-2.png \
    photo-3.png; do
    if ! cmp "$work/one/photos/$file" "$work/spread/photos/$file"; then
        failed=1
    fi
done
if [ "$(cat "$work/one/photos/status.txt")" != 1 ] || [ "$(grep -c '"picture"' "$work/one/photos/batch.json")" != 3 ]; then
    echo "the one-machine run did not refuse broken.jpg alone" >&2
    failed=1
fi
if [ "$failed" = 0 ]; then
    echo "the spread batch gives the one-machine run's report, files, messages and exit status"
fi
exit "$failed"
