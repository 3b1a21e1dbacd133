#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything (warnings
# are errors) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
