#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds,
# all at once.  Findings stop the run; their inputs land in build/fuzz/.
set -e
seconds=${1:-60}
out=build/fuzz
cmake -S . -B $out -DZOLT_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build $out -j"$(nproc)" >/dev/null

pids=""
for target in $out/*_fuzz; do
  name=$(basename "$target")
  mkdir -p "$out/corpus/$name"
  ( cd $out && "./$name" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        "corpus/$name" > "$name.log" 2>&1 \
      || { echo "$name found a fault:"; tail -40 "$name.log"; exit 1; } ) &
  pids="$pids $!"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
for target in $out/*_fuzz; do
  name=$(basename "$target")
  echo "$name: $(ls "$out/corpus/$name" | wc -l) corpus inputs, $(grep -o "number_of_executed_units: [0-9]*" "$out/$name.log" | tail -1), $(grep -o "average_exec_per_sec: *[0-9]*" "$out/$name.log" | tr -s ' ' | tail -1)"
done
exit $status
