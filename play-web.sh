#!/usr/bin/env bash
# Builds the browser version into build-web/ and serves it, printing the address to open.
# Usage: ./play-web.sh [--port N] [--lan] [--build-only]
#   --port N      serve on port N (8080 by default)
#   --lan         serve on every address of this machine, for a phone on the same network
#                 (by default only on 127.0.0.1)
#   --build-only  build build-web/ (build-web/index.html and what it loads) and stop
set -euo pipefail
cd "$(dirname "$0")"

port=8080
bind=127.0.0.1
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [[ "${2:-}" =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] ||
        { echo "play-web.sh: --port needs a port number from 1 to 65535" >&2; exit 2; }
      port="$2"
      shift 2
      ;;
    --lan) bind=0.0.0.0; shift ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "play-web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

scripts/web/build.sh
[ "$serve" -eq 1 ] || exit 0

if [ "$bind" = 127.0.0.1 ]; then
  echo "Open http://127.0.0.1:$port/ (Ctrl+C stops the server)"
else
  for address in $(hostname -I 2>/dev/null); do
    [[ "$address" == *:* ]] || echo "Open http://$address:$port/ on a phone of this network"
  done
  echo "(Over plain http at such an address the browser gives no locks between tabs and may"
  echo " clear the saves when short of room; at 127.0.0.1 it does not.) Ctrl+C stops the server."
fi
exec python3 -m http.server "$port" --bind "$bind" --directory build-web
