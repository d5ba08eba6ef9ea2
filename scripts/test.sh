#!/usr/bin/env bash
# Sets up the machine, checks the sources' format and the layers' includes and links, builds the
# sanitizer preset (with the fuzzers, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --no-build
scripts/check-format.sh
scripts/check-layers.py
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
