#!/usr/bin/env bash
# A PostgreSQL cluster for the board's tests, private to a build folder: made with initdb in a
# fresh folder under /tmp, served on a Unix socket there only (no TCP port to clash with), run
# as an unprivileged user (`nobody`) when the tests run as root, as PostgreSQL demands.
#   pg_cluster.sh start PG_BIN STATE_DIR   writes STATE_DIR/where: the socket folder and user
#   pg_cluster.sh stop PG_BIN STATE_DIR    stops the cluster and removes its folder
set -euo pipefail
action=$1 bin=$2 state=$3
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}
stop() {
  [ -f "$state/folder" ] || return 0
  local folder
  folder=$(cat "$state/folder")
  as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate stop > /dev/null 2>&1 || true
  rm -rf "$folder" "$state"
}
case $action in
  start)
    stop
    mkdir -p "$state"
    folder=$(mktemp -d /tmp/glowcrater-pg-XXXXXX)
    echo "$folder" > "$state/folder"
    [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$folder"
    as_owner "$bin/initdb" -D "$folder/data" -U board --auth=trust -E UTF8 --no-sync \
      > "$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log"; exit 1; }
    # Tests are not a machine's crash: fsync off keeps each fresh database quick to make.
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
      -o "-c listen_addresses='' -k $folder -c fsync=off -c max_connections=300" start \
      > /dev/null || { cat "$folder/server.log"; exit 1; }
    echo "$folder board" > "$state/where"
    ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop PG_BIN STATE_DIR" >&2; exit 2 ;;
esac
