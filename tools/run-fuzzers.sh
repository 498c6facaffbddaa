#!/bin/sh
# Runs every libFuzzer target of build-fuzz for SECONDS each, at most JOBS at a time.
# New inputs go to build-fuzz/corpus/<target>/ (the seeds in tests/fuzz/corpus/ are
# only read); a failing input is written to build-fuzz/findings/ and the run fails.
# Copy a finding into tests/fuzz/corpus/<target>/ once it is fixed, so the replay
# test keeps it.
#   sh tools/run-fuzzers.sh [SECONDS] [target ...]
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
[ $# -gt 0 ] && shift
BUILD=build-fuzz
JOBS=${JOBS:-3}
TARGETS=${*:-"command_line prefs_json save_record csv_table input_script wav_clip picture settings remote_values ad_script i18n_tables analytics_line email_address clock_start"}
mkdir -p $BUILD/findings $BUILD/logs

run_one() {
  t=$1
  mkdir -p $BUILD/corpus/$t
  # -rss_limit_mb and -malloc_limit_mb turn a runaway allocation into a finding.
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
     $BUILD/tests/fuzz/fuzz_$t $BUILD/corpus/$t tests/fuzz/corpus/$t \
       -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
       -print_final_stats=1 -artifact_prefix=$BUILD/findings/$t- >$BUILD/logs/$t.log 2>&1; then
    echo "$t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' $BUILD/logs/$t.log | grep -o '[0-9]*$') runs, nothing found"
  else
    echo "$t: FOUND a failing input, see $BUILD/logs/$t.log and $BUILD/findings/"
    return 1
  fi
}

status=0
running=0
pids=""
for t in $TARGETS; do
  run_one "$t" &
  pids="$pids $!"
  running=$((running + 1))
  if [ $running -ge "$JOBS" ]; then
    for p in $pids; do wait "$p" || status=1; done
    pids=""
    running=0
  fi
done
for p in $pids; do wait "$p" || status=1; done
exit $status
