#!/usr/bin/env bash
# The web build's figures: the sizes a phone downloads (raw and gzipped), the time from navigation to the
# first frame in headless Chromium, and the median frame of the dress-up scene and of make-up zoom in
# the browser beside the desktop's headless frame of the same scenes (bench_game, one core).
#
# usage: bench/web.sh            (builds the web site with scripts/web --out, and the release benchmarks)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
site=build/web-bench-site
scripts/web --out "$site" >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
size() { printf '%-24s %9d bytes  %9d gzipped\n' "$1" "$(stat -c %s "$site/$1")" "$(gzip -9c "$site/$1" | wc -c)"; }
echo "== what a phone downloads"
for f in index.html velmora.js velmora.wasm velmora.data velmora-pictures.js velmora-pictures.data; do size "$f"; done
first=$(( $(gzip -9c "$site/index.html" | wc -c) + $(gzip -9c "$site/velmora.js" | wc -c) +
  $(gzip -9c "$site/velmora.wasm" | wc -c) + $(gzip -9c "$site/velmora.data" | wc -c) ))
echo "before the first frame: $first bytes gzipped (the pictures follow it)"
echo "== in headless Chromium (390 x 844 at 3x, software WebGL)"
node bench/web_frames.mjs "$site"
echo "== the desktop's headless frames of the same scenes (release, one core)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target bench_game >/dev/null
taskset -c 2 build/release/bench_game --benchmark_filter='BM_DressUpFrame|BM_MakeupZoomFrame' 2>/dev/null | grep BM_
