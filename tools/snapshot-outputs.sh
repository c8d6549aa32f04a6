#!/usr/bin/env bash
# Writes the tools' outputs that show the game's behaviour into OUT, so that two builds can be
# compared byte for byte after a change that must not change play:
#   tools/snapshot-outputs.sh BUILD_DIR OUT && diff -r OUT_BEFORE OUT
# BUILD_DIR holds korvane-cli and korvane; the content is read from this checkout's assets/.
set -euo pipefail
build=$(realpath "$1")
out=$2
cd "$(dirname "$0")/.."
mkdir -p "$out"
cli="$build/korvane-cli"
catalogue=$(python3 -c 'import json;print(len(json.load(open("assets/Resources/Settings/LevelSettings.json"))["LevelConfigs"]))' 2>/dev/null || echo 0)
for n in $(seq 0 60); do "$cli" level --number "$n"; done >"$out/level.txt"
for s in tests/data/sim/*.json; do "$cli" sim --scenario "$s"; done >"$out/sim.txt"
for n in $(seq 0 $((catalogue - 1))); do "$cli" match --level "$n" --seed 7 --player bot --json; done >"$out/match.txt"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$cli" run --levels 8 --seed 7 --json --data-dir "$data/run" >"$out/run.txt"
"$cli" boot --trace --data-dir "$data/boot" >"$out/boot.txt"
export SDL_VIDEODRIVER=offscreen
"$build/korvane" --data-dir "$data/shot" --seed 7 --screenshot "$out/level0.png" --frames 120 >/dev/null
"$build/korvane" --data-dir "$data/bench" --bench-match bench/boards/big-28213.json --frames 30 --screenshot "$out/bench28.png" >/dev/null
echo "snapshot of $build in $out ($catalogue catalogue levels)"
