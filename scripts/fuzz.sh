#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the address sanitizer and runs each for a bounded
# time (not part of the test suite). Usage: scripts/fuzz.sh [seconds per target, default 60]
# Findings and the grown corpora are kept under fuzz-out/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CXX="${CXX:-clang++-14}"
command -v "$CXX" >/dev/null || { echo "needs $CXX (Debian: clang-14 libclang-rt-14-dev)" >&2; exit 1; }

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CXX" \
    -DBUILD_FUZZERS=ON -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j2 --target fuzz_unscramble fuzz_reply fuzz_readcache

out=fuzz-out
mkdir -p "$out"
# A few well-formed inputs to start from.
seed() { mkdir -p "$out/corpus/$1"; printf '%b' "$3" > "$out/corpus/$1/$2"; }
seed fuzz_unscramble known-title '436744241542960410264147642312421284222041526422753708'
seed fuzz_unscramble known-catlist '440264302441380427364124239864193642220350437024210032973360'
seed fuzz_reply list 'HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nOK|2\r\n1|a|b|01.02.2024 10:30|5 TL\n2|c|d|e|f\r'
seed fuzz_reply refusal 'HTTP/1.0 200 OK\r\n\r\nHATA|Oturum s\xfcresi doldu.'
mkdir -p "$out/corpus/fuzz_readcache"
printf 'OK|1\r\n7|a|b|c|d\r\n' | gzip -6 > "$out/corpus/fuzz_readcache/list.gz"
printf 'OK|plain\r\n' > "$out/corpus/fuzz_readcache/plain"

status=0
for target in fuzz_unscramble fuzz_reply fuzz_readcache; do
    echo "== $target ($seconds s)"
    mkdir -p "$out/findings/$target"
    if ! build-fuzz/fuzz/"$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -artifact_prefix="$out/findings/$target/" "$out/corpus/$target" 2>"$out/$target.log"; then
        echo "   FOUND a problem: see $out/$target.log and $out/findings/$target/"
        status=1
    else
        tail -n 1 "$out/$target.log"
    fi
done
exit "$status"
