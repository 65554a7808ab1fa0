#!/usr/bin/env bash
# Installs what is missing, builds, and plays. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --play build
exec build/glowcrater "$@"
