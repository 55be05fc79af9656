#!/usr/bin/env bash
# Sets up, builds and runs every test in build/ with the sanitizers (build type
# Sanitize: optimised, AddressSanitizer and UndefinedBehaviorSanitizer; the
# first finding fails its test). With --optimiert it runs them once more in
# build-opt/, optimised as the station runs it (RelWithDebInfo); that doubles
# the time, so CI runs the sanitizer build alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
pruefe() { # build folder, build type
  echo "== $2 ($1/)"
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE="$2" >/dev/null
  cmake --build "$1" -j"$(nproc)"
  (cd "$1" && ctest -j"$(nproc)" --output-on-failure --timeout 120)
}
pruefe build Sanitize
if [ "${1:-}" = --optimiert ]; then
  pruefe build-opt RelWithDebInfo
fi
