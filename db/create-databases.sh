#!/usr/bin/env bash
# Creates the main database (NALET.FDB) and the report database (REPORT.FDB)
# from nothing in the folder given, with isql-fb on the embedded engine.
#   create-databases.sh DIR [--demo]
# --demo also loads the demo data. Existing files in DIR are replaced; each
# database is built under a temporary name and renamed when complete, so a
# reader never sees half a database.
set -euo pipefail

dir=${1:?usage: create-databases.sh DIR [--demo]}
demo=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

# A text as an SQL string literal (a folder may be named "O'Brien").
sql_literal() {
  local quote="'"
  printf "'%s'" "${1//$quote/$quote$quote}"
}

# isql names its scripts between apostrophes with no way to escape one, so
# they are reached through a link whose own name needs none.
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT
ln -s "$here" "$scripts/db"

build() { # name schema demo-script-prefix [script-run-last]
  local name=$1 schema=$2 prefix=$3 last=${4:-}
  local tmp="$dir/.$name.$$.tmp" script
  script=$(mktemp)
  trap 'rm -f "$script" "$tmp"' RETURN
  rm -f "$tmp"
  {
    # Embedded access checks no password; the user only names the owner.
    echo "SET SQL DIALECT 3;"
    echo "CREATE DATABASE $(sql_literal "$tmp") USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;"
    echo "INPUT '$scripts/db/$schema';"
    echo "COMMIT;"
    if [ "$demo" = "--demo" ]; then
      for f in "$here"/demo/"$prefix"*.sql; do
        [ -e "$f" ] || continue
        echo "INPUT '$scripts/db/demo/$(basename "$f")';"
        echo "COMMIT;"
      done
    fi
    # Run after the demo rows, which are no one's changes.
    if [ -n "$last" ]; then
      echo "INPUT '$scripts/db/$last';"
      echo "COMMIT;"
    fi
  } >"$script"
  # The scripts are UTF-8; the engine stores WIN1251.
  isql-fb -q -b -ch UTF8 -i "$script" </dev/null
  mv -f "$tmp" "$dir/$name"
}

build NALET.FDB nalet.sql nalet history.sql
build REPORT.FDB report.sql report
