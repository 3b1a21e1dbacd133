#!/usr/bin/env bash
# Moves the change history recorded before a date out of KOR_ISTORIA into
# KOR_ISTORIA_ARHIV (made on first use, same columns), in one transaction,
# so the live table stays small. With --delete the old rows are dropped
# instead of kept in the archive. The rows are found by reading the table
# through (it has no index by time: every save would pay for one).
#   history-purge.sh DATABASE YYYY-MM-DD [--delete]
# DATABASE is a file path (embedded engine) or host:path (a server; the user
# and password come from ISC_USER and ISC_PASSWORD).
set -euo pipefail

db=${1:?usage: history-purge.sh DATABASE YYYY-MM-DD [--delete]}
before=${2:?usage: history-purge.sh DATABASE YYYY-MM-DD [--delete]}
mode=${3:-}
# The date goes into the statement, so it must be a date and nothing else.
[[ $before =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || { echo "not a date: $before" >&2; exit 2; }
date -d "$before" >/dev/null 2>&1 || { echo "no such date: $before" >&2; exit 2; }

# History still kept a row per column (POLE/STAROE/NOVOE) is converted by
# db/history.sql first; moving it as it is would mix the two shapes.
earlier=$(isql-fb -q -b -ch UTF8 "$db" <<'SQL' | tr -d '[:space:]'
SET HEADING OFF;
SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'POLE'
  AND RDB$RELATION_NAME IN ('KOR_ISTORIA', 'KOR_ISTORIA_ARHIV');
SQL
)
if [ "$earlier" != "0" ]; then
  echo "the history is kept in its earlier shape: run db/history.sql on $db first" >&2
  exit 1
fi

columns="ID, TABLITSA, KLUCH, DEISTVIE, POLZOVATEL, ADRES, VREMIA, TRANZAKCIA, ZNACHENIA, ZNACHENIA_DLINNYE"
sql=$(mktemp)
trap 'rm -f "$sql"' EXIT
{
  echo "SET AUTODDL ON;"
  if [ "$mode" != "--delete" ]; then
    cat <<'SQL'
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KOR_ISTORIA_ARHIV')) THEN
    EXECUTE STATEMENT 'CREATE TABLE KOR_ISTORIA_ARHIV (ID BIGINT NOT NULL,
      TABLITSA VARCHAR(63), KLUCH BIGINT, DEISTVIE CHAR(1), POLZOVATEL VARCHAR(63),
      ADRES VARCHAR(255), VREMIA TIMESTAMP, TRANZAKCIA BIGINT, ZNACHENIA VARCHAR(1000),
      ZNACHENIA_DLINNYE BLOB SUB_TYPE TEXT)';
END^
SET TERM ; ^
COMMIT;
SQL
    echo "INSERT INTO KOR_ISTORIA_ARHIV ($columns) SELECT $columns FROM KOR_ISTORIA WHERE VREMIA < DATE '$before';"
  fi
  echo "DELETE FROM KOR_ISTORIA WHERE VREMIA < DATE '$before';"
  echo "COMMIT;"
} >"$sql"
isql-fb -q -b -ch UTF8 -i "$sql" "$db" </dev/null
