#!/usr/bin/env bash
# Fails when a tracked C or C++ file differs from what the repository's .clang-format makes of it,
# naming each such file. Run by scripts/test.sh before the build.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is missing" >&2; exit 1; }

# Batches of files side by side; any batch with a difference (or a file clang-format cannot
# read) makes xargs fail, and clang-format names the file and line.
if ! git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' |
    xargs -0 -r -n 64 -P "$(nproc)" clang-format --style=file --dry-run --Werror; then
  echo "check-format: files differ from .clang-format; run clang-format -i on the files above" >&2
  exit 1
fi
