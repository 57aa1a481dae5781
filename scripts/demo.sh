#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and the demo host, and starts
# the host on the demo database (created on first run in the user's data
# folder). Arguments go to the host, e.g.:
#   bash scripts/demo.sh --language 2 --screen afericao
#   bash scripts/demo.sh --screenshot /tmp/shots      # headless, writes PNGs
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

build_dir=${BUILD_DIR:-build}
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target demo-host transportparameters

exec "$build_dir/bin/demo-host" "$@"
