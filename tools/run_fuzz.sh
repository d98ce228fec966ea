#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time, seeded from content/, at most six at
# once. Usage: tools/run_fuzz.sh BUILD_DIR SECONDS. Each target's log ends with libFuzzer's
# figures (executions per second, coverage); a crash stops that target and leaves its input
# in BUILD_DIR/crashes/.
set -uo pipefail
build=$1
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/corpus" "$build/crashes" "$build/logs"
seed() {  # target -> seed files from content/
  case $1 in
    fuzz_json|fuzz_scene) find "$root/content" -name '*.json' ;;
    fuzz_anim) find "$root/content/anim" -name '*.json' ;;
    fuzz_bindings) echo "$root/content/input/bindings.json" ;;
    fuzz_audio) find "$root/content" "$root/tests" "$root/fuzz/seeds" \( -name '*.wav' -o -name '*.ogg' \) ;;
    fuzz_input_script) echo "$root/fuzz/seeds/script.txt" ;;
    fuzz_prefs) echo "$root/fuzz/seeds/prefs.db" ;;
    *) ;;
  esac
}
status=0
pids=()
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seed "$name" | while read -r f; do [ -f "$f" ] && cp "$f" "$corpus/"; done
  "$exe" "$corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 \
    > "$build/logs/$name.log" 2>&1 &
  pids+=($!)
  if [ ${#pids[@]} -ge 6 ]; then wait "${pids[0]}" || status=1; pids=("${pids[@]:1}"); fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
for log in "$build"/logs/*.log; do
  echo "== $(basename "$log" .log): $(grep -E '^#[0-9]+.*(DONE|pulse)' "$log" | tail -1)"
  grep -E 'stat::average_exec_per_sec|ERROR' "$log" | head -3
done
exit $status
