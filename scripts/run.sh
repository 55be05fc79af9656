#!/usr/bin/env bash
# Sets up, builds and starts Trambel with its data folder inside the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# optimised, as the station runs it, in a build folder of its own
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-run -j"$(nproc)" --target Trambel
# the station's data and the workstation's own settings stay in the checkout
export XDG_DATA_HOME="$PWD/data"
export XDG_CONFIG_HOME="$PWD/data/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build-run/apps/trambel/Trambel "$@"
fi
exec build-run/apps/trambel/Trambel "$@"
