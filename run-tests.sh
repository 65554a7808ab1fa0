#!/usr/bin/env bash
# Installs what is missing, builds (warnings are errors here), and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DGLOWCRATER_WERROR=ON
cd build
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
