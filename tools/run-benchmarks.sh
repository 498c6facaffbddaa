#!/bin/sh
# Runs every benchmark binary of a build directory and keeps the results as JSON.
set -e
BUILD="${1:-build}"
OUT="$BUILD/bench-results"
mkdir -p "$OUT"
found=0
for b in "$BUILD"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  found=1
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_out="$OUT/$name.json" --benchmark_out_format=json
done
[ "$found" = 1 ] || echo "no benchmarks built in $BUILD"
