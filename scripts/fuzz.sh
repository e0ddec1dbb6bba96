#!/usr/bin/env bash
# Fuzzes each target until it finds something or its time is up. What is learnt stays in
# build/fuzzers/corpus for the next run; logs and findings go to build/fuzzers/findings.
# usage: scripts/fuzz.sh [SECONDS [TARGET...]]      (default: 600, all targets)
# VEXAL_SAMPLES may name a folder of real drawings and fonts to make more seeds from.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
work=$PWD/build/fuzzers

scripts/setup.sh build fuzz
cmake --preset fuzz
cmake --build --preset fuzz
[[ -d $work/seeds ]] ||
    python3 fuzz/make_seeds.py "$work/fuzz/vexal-fuzz-save" "$work/seeds" ${VEXAL_SAMPLES:+"$VEXAL_SAMPLES"}

fuzz() {
    local target=$1 log=$work/findings/$1.log
    mkdir -p "$work/corpus/$target" "$work/findings"
    # The solid-model reader complains on standard error, which is closed for that reason.
    # Weighing seeds by their entropy would take longer than running them.
    if ASAN_OPTIONS=quarantine_size_mb=32 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS=suppressions=$PWD/fuzz/leaks.supp \
        "$work/fuzz/vexal-fuzz" --target="$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=1024 -max_len=32768 -entropic=0 -close_fd_mask=3 -print_final_stats=1 \
        -artifact_prefix="$work/findings/$target-" "$work/corpus/$target" "$work/seeds/$target" \
        >"$log" 2>&1; then
        echo "$target: $(grep DONE "$log")"
    else
        echo "$target: a finding; see $log"
        tail -n 30 "$log"
        return 1
    fi
}
export -f fuzz
export work seconds

targets=("${@:2}")
((${#targets[@]})) || mapfile -t targets < <(ls "$work/seeds")
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I {} bash -c 'fuzz {}'
