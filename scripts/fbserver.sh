#!/usr/bin/env bash
# A Firebird 3 server of our own, for the server-mode tests: it listens on the
# loopback address only, on a free port, with its own configuration, lock
# folder, security database and a random SYSDBA password, all inside DIR.
# Nothing of the system's Firebird (its service, port 3050, its security
# database) is used or changed.
#
#   fbserver.sh start DIR   set DIR up on first use, start the server, wait
#                           until it takes logins; DIR/env then holds
#                           KORVEL_FB_PORT, ISC_USER and ISC_PASSWORD
#   fbserver.sh kill DIR    kill the server at once (a crash, not a shutdown)
#   fbserver.sh stop DIR    stop the server and remove DIR
#
# "start" after "kill" starts the same server again (same port, password and
# databases), as an administrator restarting a crashed server would.
set -euo pipefail

cmd=${1:?usage: fbserver.sh start|kill|stop DIR}
dir=${2:?usage: fbserver.sh start|kill|stop DIR}
FB_ROOT=/usr/lib/x86_64-linux-gnu/firebird/3.0
SERVER=/usr/sbin/firebird
SECURITY_SQL=/usr/share/firebird/3.0/security.sql

running() {
  [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The instance's root folder: the system's plugins and messages, our own
# configuration and security database.
set_up() {
  mkdir -p "$dir"
  chmod 700 "$dir"
  dir=$(cd "$dir" && pwd)
  mkdir -p "$dir/root" "$dir/lock" "$dir/tmp"
  local f
  for f in plugins UDF lib firebird.msg plugins.conf; do
    ln -sfn "$FB_ROOT/$f" "$dir/root/$f"
  done
  # The engine takes character sets only from a module that really lies in
  # its own intl folder (a link out of it is refused: "CHARACTER SET WIN1251
  # is not installed"), so that folder holds copies.
  mkdir -p "$dir/root/intl"
  cp -L "$FB_ROOT/intl/libfbintl.so" "$FB_ROOT/intl/fbintl.conf" "$dir/root/intl/"
  local port password
  port=$(free_port)
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)
  cat >"$dir/root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/root/security3.fdb
ServerMode = Super
DatabaseAccess = Full
EOF
  : >"$dir/root/databases.conf"
  (
    export FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" LANG=C
    echo "create database '$dir/root/security3.fdb';" | isql-fb -q
    isql-fb -q -user SYSDBA -i "$SECURITY_SQL" "$dir/root/security3.fdb"
    # Embedded, the engine asks no password: this sets the one the server asks.
    echo "create or alter user SYSDBA password '$password' using plugin Srp; commit;" |
      isql-fb -q -user SYSDBA "$dir/root/security3.fdb"
  ) >"$dir/setup.log" 2>&1 || {
    cat "$dir/setup.log" >&2
    exit 1
  }
  umask 077
  cat >"$dir/env" <<EOF
KORVEL_FB_PORT=$port
ISC_USER=SYSDBA
ISC_PASSWORD=$password
EOF
}

start() {
  [ -f "$dir/env" ] || set_up
  dir=$(cd "$dir" && pwd)
  running && return 0
  # shellcheck disable=SC1091
  . "$dir/env"
  FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" \
    setsid "$SERVER" </dev/null >>"$dir/server.log" 2>&1 &
  echo $! >"$dir/pid"
  # Ready once a login over the wire succeeds.
  local i
  for i in $(seq 1 100); do
    if ISC_USER=SYSDBA ISC_PASSWORD="$ISC_PASSWORD" isql-fb -q \
      "127.0.0.1/$KORVEL_FB_PORT:$dir/root/security3.fdb" </dev/null >/dev/null 2>&1 <<<"quit;"; then
      return 0
    fi
    running || break
    sleep 0.1
  done
  echo "fbserver.sh: the server in $dir did not start" >&2
  cat "$dir/server.log" "$dir/root/firebird.log" 2>/dev/null >&2 || true
  exit 1
}

kill_server() {
  if running; then
    local pid
    pid=$(cat "$dir/pid")
    kill -KILL "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  fi
  rm -f "$dir/pid"
}

case "$cmd" in
start) start ;;
kill) kill_server ;;
stop)
  if running; then
    pid=$(cat "$dir/pid")
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  kill_server
  rm -rf "$dir"
  ;;
*)
  echo "usage: fbserver.sh start|kill|stop DIR" >&2
  exit 2
  ;;
esac
