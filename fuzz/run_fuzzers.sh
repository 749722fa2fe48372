#!/bin/bash
# Runs each fuzzer for TIME_PER_HARNESS seconds on a corpus seeded from the project's own test
# fixtures, and fails when any of them finds a crash, a hang, a leak or a memory blow-up.
#
# Usage: fuzz/run_fuzzers.sh TIME_PER_HARNESS [BUILD_DIR]
#   BUILD_DIR      a build configured with -DINKWRIGHT_FUZZ=ON and built with the target "fuzz"
#                  (default: build-fuzz)
#   FUZZ_JOBS      how many fuzzers run at once (default 1)
#   FUZZERS        which fuzzers run (default: all)
# The growing corpus of each fuzzer stays in BUILD_DIR/fuzz-work/NAME/corpus for later runs;
# findings go to BUILD_DIR/fuzz-work/NAME/artifacts, the output to BUILD_DIR/fuzz-work/NAME.log.
set -euo pipefail

if [ $# -lt 1 ]; then
    sed -n '5,9p' "$0" >&2
    exit 2
fi
SECONDS_EACH=$1
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=$(cd "${2:-$ROOT/build-fuzz}" && pwd)
FUZZ_JOBS=${FUZZ_JOBS:-1}
FUZZERS=${FUZZERS:-"ooxmlfuzzer odffuzzer wordbinaryfuzzer compoundfilefuzzer zipfuzzer xmlfuzzer wordtakefuzzer cleaningfuzzer plaintextfuzzer pdfanswerfuzzer"}
FIXTURES=$ROOT/tests/fixtures
WORK=$BUILD_DIR/fuzz-work

# Copies the fixtures matching the patterns into the seed folder $1.
copy_fixtures() {
    local seeds=$1
    shift
    for pattern in "$@"; do
        find "$FIXTURES" -type f -name "$pattern" -exec cp {} "$seeds/" \;
    done
}

# The XML parts of the packaged fixtures and the flat ones, as seeds for the XML layer.
xml_seeds() {
    local seeds=$1
    copy_fixtures "$seeds" '*.fodt' '*.xml'
    python3 - "$seeds" "$FIXTURES" <<'PY'
import pathlib, sys, zipfile
seeds, fixtures = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
for package in list(fixtures.rglob("*.docx")) + list(fixtures.rglob("*.odt")):
    try:
        with zipfile.ZipFile(package) as z:
            for info in z.infolist():
                if info.filename.endswith((".xml", ".rels")) and info.file_size < 65536:
                    name = f"{package.stem}-{info.filename.replace('/', '_')}"
                    # The first byte chooses the chunk size the fuzzer feeds the reader.
                    (seeds / name).write_bytes(b"\x07" + z.read(info))
    except zipfile.BadZipFile:
        pass
PY
}

# The text seeds as the UTF-16 the text fuzzers read, after $2 bytes of parameters.
text_seeds() {
    local seeds=$1 parameters=$2
    for text in "$ROOT"/fuzz/seeds/text/*.txt; do
        { printf "$parameters"; iconv -f UTF-8 -t UTF-16LE "$text"; } > "$seeds/$(basename "$text")"
    done
}

# The helper's answers for the PDF fixtures, without their length, as the reader decodes them.
pdf_answer_seeds() {
    python3 - "$1" "$FIXTURES/pdf" "$BUILD_DIR/bin/inkwright-pdftext" <<'PY'
import pathlib, struct, subprocess, sys
seeds, fixtures, helper = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
for pdf in sorted(fixtures.glob("*.pdf")):
    if "inflates" in pdf.name:
        continue
    path = bytes(pdf)
    answer = subprocess.run([helper], input=struct.pack("<I", len(path)) + path,
                            capture_output=True, timeout=60).stdout
    (seeds / f"{pdf.stem}.answer").write_bytes(answer[4:])
PY
}

prepare_seeds() {
    local name=$1 seeds=$2
    rm -rf "$seeds"
    mkdir -p "$seeds"
    case $name in
    ooxmlfuzzer) copy_fixtures "$seeds" '*.docx' '*.docm' ;;
    odffuzzer) copy_fixtures "$seeds" '*.odt' '*.fodt' ;;
    wordbinaryfuzzer | compoundfilefuzzer) copy_fixtures "$seeds" '*.doc' ;;
    zipfuzzer) copy_fixtures "$seeds" '*.docx' '*.odt' '*.zip' ;;
    xmlfuzzer) xml_seeds "$seeds" ;;
    wordtakefuzzer) text_seeds "$seeds" '\005\007\003' ;;
    cleaningfuzzer) text_seeds "$seeds" '' ;;
    pdfanswerfuzzer) pdf_answer_seeds "$seeds" ;;
    plaintextfuzzer)
        cp "$ROOT"/fuzz/seeds/text/*.txt "$seeds/"
        # The same texts as UTF-16 with its byte-order mark.
        for text in "$ROOT"/fuzz/seeds/text/*.txt; do
            { printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$text"; } > "$seeds/utf16-$(basename "$text")"
        done
        ;;
    esac
}

dictionary_of() {
    case $1 in
    ooxmlfuzzer) echo ooxml ;;
    odffuzzer) echo odf ;;
    wordbinaryfuzzer | compoundfilefuzzer) echo wordbinary ;;
    zipfuzzer) echo zip ;;
    xmlfuzzer) echo xml ;;
    *) echo "" ;;
    esac
}

run_one() {
    local name=$1
    local dir=$WORK/$name
    mkdir -p "$dir/corpus" "$dir/artifacts"
    prepare_seeds "$name" "$dir/seeds"
    local dict
    dict=$(dictionary_of "$name")
    # A hang never ends; the slowest seed (five million letters in every mode) takes seconds
    # under the sanitizers, longer on a machine busy with a build.
    local options=(-max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=2048
        -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$dir/artifacts/")
    if [ -n "$dict" ]; then
        options+=(-dict="$ROOT/fuzz/dictionaries/$dict.dict")
    fi
    local status=0
    nice -n 10 "$BUILD_DIR/bin/$name" "${options[@]}" "$dir/corpus" "$dir/seeds" \
        > "$dir.log" 2>&1 || status=$?
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir.log" | tail -1)
    if [ $status -eq 0 ]; then
        echo "$name: ${runs:-0} runs in ${SECONDS_EACH} s, no finding"
    else
        echo "$name: FAILED after ${runs:-?} runs (exit $status), see $dir.log and $dir/artifacts"
        grep -m 3 -E '^==[0-9]+==ERROR|runtime error|SUMMARY' "$dir.log" || true
    fi
    return $status
}

failures=0
running=0
for name in $FUZZERS; do
    if [ ! -x "$BUILD_DIR/bin/$name" ]; then
        echo "$name: not built in $BUILD_DIR (build the target fuzz)" >&2
        failures=$((failures + 1))
        continue
    fi
    run_one "$name" &
    running=$((running + 1))
    if [ $running -ge "$FUZZ_JOBS" ]; then
        wait -n || failures=$((failures + 1))
        running=$((running - 1))
    fi
done
while [ $running -gt 0 ]; do
    wait -n || failures=$((failures + 1))
    running=$((running - 1))
done
exit $((failures > 0))
