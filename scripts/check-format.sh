#!/bin/sh
# Fails when a C++ file differs from what the project's .clang-format makes of it.
# Apply the format with: scripts/check-format.sh --fix
set -eu
cd "$(dirname "$0")/.."
CLANG_FORMAT="${CLANG_FORMAT:-clang-format-16}"
if [ "${1:-}" = "--fix" ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$CLANG_FORMAT" -i
else
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$CLANG_FORMAT" --dry-run --Werror
fi
