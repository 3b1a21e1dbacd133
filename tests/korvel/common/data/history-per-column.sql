/* Change history of the main database, kept by the database itself so that
   every client and tool is covered: one row per changed column of every
   insert, update and delete, with who (database user, client address),
   when and in which transaction. The triggers are generated from the schema
   by KOR_ISTORIA_TRIGGERS: run it again after a table is added or a column
   is added to one, and the new columns get their history too. Values are
   kept as text. */
CREATE TABLE KOR_ISTORIA (
  ID          BIGINT NOT NULL,
  TABLITSA    VARCHAR(63) NOT NULL,
  KLUCH       BIGINT,
  DEISTVIE    CHAR(1) NOT NULL, /* I inserted, U changed, D deleted */
  POLZOVATEL  VARCHAR(63),
  ADRES       VARCHAR(255),
  VREMIA      TIMESTAMP NOT NULL,
  TRANZAKCIA  BIGINT,
  POLE        VARCHAR(63) NOT NULL,
  STAROE      VARCHAR(4000),
  NOVOE       VARCHAR(4000),
  CONSTRAINT PK_KOR_ISTORIA PRIMARY KEY (ID)
);
CREATE SEQUENCE GEN_KOR_ISTORIA_ID;
CREATE INDEX KOR_ISTORIA_STROKA ON KOR_ISTORIA (TABLITSA, KLUCH);
CREATE DESCENDING INDEX KOR_ISTORIA_VREMIA ON KOR_ISTORIA (VREMIA);

SET TERM ^ ;

/* One AFTER trigger per table with an ID key (the history tables and the
   temporary tables apart): a clause per column that records it when its
   value differs before and after (set on insert, changed on update, held on
   delete). Blobs are left out; texts are kept in their first 4000
   characters, so that no save ever fails for its history. The trigger text
   is built in a blob, since wide tables make it long. */
CREATE OR ALTER PROCEDURE KOR_ISTORIA_TRIGGERS
AS
  DECLARE TBL VARCHAR(63);
  DECLARE COL VARCHAR(63);
  DECLARE FT SMALLINT;
  DECLARE OLDV VARCHAR(200);
  DECLARE NEWV VARCHAR(200);
  DECLARE BODY BLOB SUB_TYPE TEXT;
BEGIN
  FOR SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R
      WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL
        AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0
        AND R.RDB$RELATION_NAME NOT STARTING WITH 'KOR_ISTORIA'
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F
                    WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND F.RDB$FIELD_NAME = 'ID')
      ORDER BY R.RDB$RELATION_NAME
      INTO :TBL
  DO
  BEGIN
    BODY = 'CREATE OR ALTER TRIGGER "H$' || LEFT(TBL, 29) || '" FOR "' || TBL || '" ' ||
           'ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 32000 AS ' ||
           'DECLARE K BIGINT; DECLARE D CHAR(1); DECLARE A VARCHAR(255); ' ||
           'DECLARE T VARCHAR(63) = ''' || TBL || '''; BEGIN ' ||
           'K = COALESCE(NEW.ID, OLD.ID); ' ||
           'A = RDB$GET_CONTEXT(''SYSTEM'', ''CLIENT_ADDRESS''); ' ||
           'D = CASE WHEN INSERTING THEN ''I'' WHEN UPDATING THEN ''U'' ELSE ''D'' END; ';
    FOR SELECT TRIM(F.RDB$FIELD_NAME), T.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS F
        JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE
        WHERE F.RDB$RELATION_NAME = :TBL AND T.RDB$FIELD_TYPE <> 261
        ORDER BY F.RDB$FIELD_POSITION
        INTO :COL, :FT
    DO
    BEGIN
      OLDV = 'OLD."' || COL || '"';
      NEWV = 'NEW."' || COL || '"';
      IF (FT IN (14, 37)) THEN
      BEGIN
        OLDV = 'LEFT(' || OLDV || ', 4000)';
        NEWV = 'LEFT(' || NEWV || ', 4000)';
      END
      BODY = BODY ||
             'IF (NEW."' || COL || '" IS DISTINCT FROM OLD."' || COL || '") THEN INSERT INTO ' ||
             'KOR_ISTORIA VALUES (NEXT VALUE FOR GEN_KOR_ISTORIA_ID, :T, :K, :D, CURRENT_USER, ' ||
             ':A, CURRENT_TIMESTAMP, CURRENT_TRANSACTION, ''' || COL || ''', ' || OLDV || ', ' ||
             NEWV || '); ';
    END
    BODY = BODY || 'END';
    EXECUTE STATEMENT BODY;
  END
END^

SET TERM ; ^
COMMIT;
EXECUTE PROCEDURE KOR_ISTORIA_TRIGGERS;
COMMIT;
