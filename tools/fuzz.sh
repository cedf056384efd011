#!/usr/bin/env bash
# Runs every fuzz target for a bounded time from a seed corpus of the packaged files.
# Usage: tools/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail

build=${1:?build folder}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$build/tests/fuzz"
seeds="$build/fuzz-seeds"
corpus="$build/fuzz-corpus"
findings="$build/findings"

# Seeds: the packaged files, the content ones behind the byte that picks their file.
rm -rf "$seeds"
mkdir -p "$seeds"/{content,layout,meta}
content_files=(balance characters events cards texts endings ending_skits guide_texts)
for i in "${!content_files[@]}"; do
  f="${content_files[$i]}"
  { printf "\\x$(printf %02x "$i")"; cat "$root/config/$f.json"; } > "$seeds/content/$f"
done
find "$root/scenes" -name '*.json' | while read -r f; do
  cp "$f" "$seeds/layout/$(echo "${f#"$root"/scenes/}" | tr / _)"
done
printf '[meta]\ngameinfo_seen=true\n' > "$seeds/meta/seen"
printf '[meta]\ngameinfo_seen=false\n' > "$seeds/meta/unseen"
"$bin/fuzz_seeds" "$seeds"

# Writes of the targets go to memory where there is some.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

status=0
for target in content save collection meta layout; do
  mkdir -p "$corpus/$target" "$findings/$target"
  echo "== $target: ${seconds}s"
  dict=()
  [[ "$target" != meta ]] && dict=(-dict="$root/tests/fuzz/json.dict")
  if ! "$bin/${target}_fuzz" "${dict[@]}" -max_total_time="$seconds" -max_len=262144 -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$findings/$target/" \
      "$corpus/$target" "$seeds/$target" > "$findings/$target.log" 2>&1; then
    echo "   found a fault: see $findings/$target.log"
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$findings/$target.log" | sed 's/^/   /' || true
done
exit $status
