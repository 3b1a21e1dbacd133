/* Change history of the main database, kept by the database itself so that
   every client and tool is covered: one row per inserted, changed or deleted
   row of every table with an ID, holding every column that changed with its
   value before and after, and who (database user, client address), when and
   in which transaction. The triggers are generated from the schema by
   KOR_ISTORIA_TRIGGERS: run it again after a table is added or a column is
   added to one, and the new columns get their history too.

   This script may be run again on a database that has the history: it makes
   what is missing, brings history kept in the earlier shape (one row per
   changed column, POLE/STAROE/NOVOE) into this one, and regenerates the
   triggers. */

SET TERM ^ ;

/* ZNACHENIA holds the changed columns in the table's order, each as three
   items (its name, the value before, the value after); an item is
   "<length>:<text>" with the length in characters, or "-" for NULL:
   "11:MEGREM_CHAS4:12004:150010:MEGREM_LET-5:06.00". A change too long for
   ZNACHENIA is kept whole in ZNACHENIA_DLINNYE instead (one of the two is
   set). Values are kept as text: texts in their first 4000 characters,
   blobs not at all. The row is kept small on purpose: the pages a save's
   history fills are written when it commits, and they are most of what the
   history costs. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KOR_ISTORIA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE KOR_ISTORIA (
      ID BIGINT NOT NULL, TABLITSA VARCHAR(63) NOT NULL, KLUCH BIGINT,
      DEISTVIE CHAR(1) NOT NULL, POLZOVATEL VARCHAR(63), ADRES VARCHAR(255),
      VREMIA TIMESTAMP NOT NULL, TRANZAKCIA BIGINT, ZNACHENIA VARCHAR(1000),
      ZNACHENIA_DLINNYE BLOB SUB_TYPE TEXT)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_KOR_ISTORIA_ID')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_KOR_ISTORIA_ID';
END^
COMMIT^

/* The one index: the history of a row, or of a table. The IDs come from the
   sequence and need no index of their own; the purge by date reads the
   table through, which is rare and cheap next to an index paid by every
   save. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'KOR_ISTORIA_STROKA')) THEN
    EXECUTE STATEMENT 'CREATE INDEX KOR_ISTORIA_STROKA ON KOR_ISTORIA (TABLITSA, KLUCH)';
END^
COMMIT^

/* History in the earlier shape (the live table and the archive the purge
   makes): the new columns beside the old ones, the old ones no longer
   required, and the indexes this shape does without dropped. */
EXECUTE BLOCK AS
  DECLARE TBL VARCHAR(63);
  DECLARE NAME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS
      WHERE RDB$FIELD_NAME = 'POLE' AND RDB$RELATION_NAME IN ('KOR_ISTORIA', 'KOR_ISTORIA_ARHIV')
      INTO :TBL
  DO
  BEGIN
    FOR SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS
        WHERE RDB$RELATION_NAME = :TBL AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
        INTO :NAME
    DO
      EXECUTE STATEMENT 'ALTER TABLE ' || TBL || ' DROP CONSTRAINT "' || NAME || '"';
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = :TBL AND RDB$FIELD_NAME = 'ZNACHENIA')) THEN
      EXECUTE STATEMENT 'ALTER TABLE ' || TBL || ' ADD ZNACHENIA VARCHAR(1000), ' ||
                        'ADD ZNACHENIA_DLINNYE BLOB SUB_TYPE TEXT';
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                WHERE RDB$RELATION_NAME = :TBL AND RDB$FIELD_NAME = 'POLE' AND RDB$NULL_FLAG = 1)) THEN
      EXECUTE STATEMENT 'ALTER TABLE ' || TBL || ' ALTER POLE DROP NOT NULL';
  END
  IF (EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'KOR_ISTORIA_VREMIA')) THEN
    EXECUTE STATEMENT 'DROP INDEX KOR_ISTORIA_VREMIA';
END^
COMMIT^

/* One AFTER trigger per table with an ID key (the history tables and the
   temporary tables apart): a clause per column that records it when its
   value differs before and after (set on insert, changed on update, held on
   delete), and one row written at the end. The variables are as wide as the
   table's longest change can be (a blob beyond what a VARCHAR holds), so
   that no save ever fails for its history. The trigger text is built in a
   blob, since wide tables make it long. */
CREATE OR ALTER PROCEDURE KOR_ISTORIA_TRIGGERS
AS
  DECLARE TBL VARCHAR(63);
  DECLARE COL VARCHAR(63);
  DECLARE FT SMALLINT;
  DECLARE WZ INTEGER;     /* the width of ZNACHENIA */
  DECLARE VMAX INTEGER;   /* the longest text of a value */
  DECLARE ZMAX BIGINT;    /* the longest change */
  DECLARE Q VARCHAR(130); /* the column as a quoted identifier */
  DECLARE L VARCHAR(130); /* the column inside a literal */
  DECLARE OLDV VARCHAR(300);
  DECLARE NEWV VARCHAR(300);
  DECLARE ZTYPE VARCHAR(40);
  DECLARE ZVALUES VARCHAR(200);
  DECLARE BODY BLOB SUB_TYPE TEXT;
BEGIN
  SELECT T.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS F
    JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE
    WHERE F.RDB$RELATION_NAME = 'KOR_ISTORIA' AND F.RDB$FIELD_NAME = 'ZNACHENIA' INTO :WZ;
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
    /* A value's text: a text column's first 4000 characters, any other
       type's well under 64. */
    SELECT MAX(IIF(T.RDB$FIELD_TYPE IN (14, 37),
                   MINVALUE(COALESCE(T.RDB$CHARACTER_LENGTH, T.RDB$FIELD_LENGTH), 4000), 64)),
           SUM(CHAR_LENGTH(CHAR_LENGTH(TRIM(F.RDB$FIELD_NAME))) + 1 + CHAR_LENGTH(TRIM(F.RDB$FIELD_NAME)) +
               2 * (5 + IIF(T.RDB$FIELD_TYPE IN (14, 37),
                            MINVALUE(COALESCE(T.RDB$CHARACTER_LENGTH, T.RDB$FIELD_LENGTH), 4000), 64)))
      FROM RDB$RELATION_FIELDS F JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE
      WHERE F.RDB$RELATION_NAME = :TBL AND T.RDB$FIELD_TYPE <> 261
      INTO :VMAX, :ZMAX;
    IF (ZMAX <= 32000) THEN
      ZTYPE = 'VARCHAR(' || ZMAX || ') = ''''';
    ELSE
      ZTYPE = 'BLOB SUB_TYPE TEXT = ''''';
    IF (ZMAX <= WZ) THEN
      ZVALUES = ':Z, NULL';
    ELSE
      ZVALUES = 'IIF(CHAR_LENGTH(:Z) <= ' || WZ || ', :Z, NULL), IIF(CHAR_LENGTH(:Z) <= ' || WZ ||
                ', NULL, :Z)';
    BODY = 'CREATE OR ALTER TRIGGER "H$' || REPLACE(LEFT(TBL, 29), '"', '""') || '" FOR "' ||
           REPLACE(TBL, '"', '""') || '" ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 32000 AS ' ||
           'DECLARE Z ' || ZTYPE || '; DECLARE V VARCHAR(' || VMAX || '); BEGIN ';
    FOR SELECT TRIM(F.RDB$FIELD_NAME), T.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS F
        JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE
        WHERE F.RDB$RELATION_NAME = :TBL AND T.RDB$FIELD_TYPE <> 261
        ORDER BY F.RDB$FIELD_POSITION
        INTO :COL, :FT
    DO
    BEGIN
      Q = REPLACE(COL, '"', '""');
      L = REPLACE(COL, '''', '''''');
      OLDV = 'OLD."' || Q || '"';
      NEWV = 'NEW."' || Q || '"';
      IF (FT IN (14, 37)) THEN
      BEGIN
        OLDV = 'LEFT(' || OLDV || ', 4000)';
        NEWV = 'LEFT(' || NEWV || ', 4000)';
      END
      /* Texts compare without their trailing blanks: "A" and "A " are
         equal to the engine, but a change from one to the other is one. */
      BODY = BODY ||
             'IF (NEW."' || Q || '" IS DISTINCT FROM OLD."' || Q || '"' ||
             IIF(FT = 37, ' OR CHAR_LENGTH(NEW."' || Q || '") <> CHAR_LENGTH(OLD."' || Q || '")', '') ||
             ') THEN BEGIN V = ' || OLDV || '; Z = Z || ''' || CHAR_LENGTH(COL) || ':' || L ||
             ''' || COALESCE(CHAR_LENGTH(V) || '':'' || V, ''-''); V = ' || NEWV ||
             '; Z = Z || COALESCE(CHAR_LENGTH(V) || '':'' || V, ''-''); END ';
    END
    BODY = BODY ||
           'IF (CHAR_LENGTH(Z) > 0) THEN INSERT INTO KOR_ISTORIA (ID, TABLITSA, KLUCH, DEISTVIE, ' ||
           'POLZOVATEL, ADRES, VREMIA, TRANZAKCIA, ZNACHENIA, ZNACHENIA_DLINNYE) VALUES (' ||
           'NEXT VALUE FOR GEN_KOR_ISTORIA_ID, ''' || REPLACE(TBL, '''', '''''') || ''', ' ||
           'COALESCE(NEW.ID, OLD.ID), CASE WHEN INSERTING THEN ''I'' WHEN UPDATING THEN ''U'' ' ||
           'ELSE ''D'' END, CURRENT_USER, RDB$GET_CONTEXT(''SYSTEM'', ''CLIENT_ADDRESS''), ' ||
           'CURRENT_TIMESTAMP, CURRENT_TRANSACTION, ' || ZVALUES || '); END';
    EXECUTE STATEMENT BODY;
  END
END^
COMMIT^
EXECUTE PROCEDURE KOR_ISTORIA_TRIGGERS^
COMMIT^

/* Rows of the earlier shape of one history table as rows of this one: the
   columns one statement changed in one row (same transaction, table, key
   and action, in the order recorded; a column met again starts the next
   change) become one change, with the first of their IDs. */
CREATE OR ALTER PROCEDURE KOR_ISTORIA_SVERNUT (TBL VARCHAR(63))
RETURNS (ID BIGINT, TABLITSA VARCHAR(63), KLUCH BIGINT, DEISTVIE CHAR(1), POLZOVATEL VARCHAR(63),
         ADRES VARCHAR(255), VREMIA TIMESTAMP, TRANZAKCIA BIGINT, ZNACHENIA VARCHAR(1000),
         ZNACHENIA_DLINNYE BLOB SUB_TYPE TEXT)
AS
  DECLARE R_ID BIGINT;
  DECLARE R_TABLITSA VARCHAR(63);
  DECLARE R_KLUCH BIGINT;
  DECLARE R_DEISTVIE CHAR(1);
  DECLARE R_POLZOVATEL VARCHAR(63);
  DECLARE R_ADRES VARCHAR(255);
  DECLARE R_VREMIA TIMESTAMP;
  DECLARE R_TRANZAKCIA BIGINT;
  DECLARE R_POLE VARCHAR(63);
  DECLARE R_STAROE VARCHAR(4000);
  DECLARE R_NOVOE VARCHAR(4000);
  DECLARE OPENED SMALLINT = 0;
  DECLARE NAMES VARCHAR(32000); /* of the change, between commas */
  DECLARE ITEM VARCHAR(8200);
  DECLARE Z VARCHAR(32000);
  DECLARE ZB BLOB SUB_TYPE TEXT;
BEGIN
  FOR EXECUTE STATEMENT 'SELECT ID, TABLITSA, KLUCH, DEISTVIE, POLZOVATEL, ADRES, VREMIA, ' ||
                        'TRANZAKCIA, TRIM(POLE), STAROE, NOVOE FROM ' || TBL ||
                        ' WHERE POLE IS NOT NULL ORDER BY TRANZAKCIA, TABLITSA, KLUCH, DEISTVIE, ID'
      INTO :R_ID, :R_TABLITSA, :R_KLUCH, :R_DEISTVIE, :R_POLZOVATEL, :R_ADRES, :R_VREMIA,
           :R_TRANZAKCIA, :R_POLE, :R_STAROE, :R_NOVOE
  DO
  BEGIN
    IF (OPENED = 1 AND (R_TRANZAKCIA IS DISTINCT FROM TRANZAKCIA OR R_TABLITSA IS DISTINCT FROM TABLITSA
                        OR R_KLUCH IS DISTINCT FROM KLUCH OR R_DEISTVIE IS DISTINCT FROM DEISTVIE
                        OR POSITION(',' || R_POLE || ',' IN NAMES) > 0
                        OR CHAR_LENGTH(NAMES) + CHAR_LENGTH(R_POLE) + 1 > 32000)) THEN
    BEGIN
      ZNACHENIA = IIF(ZB IS NULL AND CHAR_LENGTH(Z) <= 1000, Z, NULL);
      ZNACHENIA_DLINNYE = IIF(ZNACHENIA IS NULL, COALESCE(ZB, Z), NULL);
      SUSPEND;
      OPENED = 0;
    END
    IF (OPENED = 0) THEN
    BEGIN
      ID = R_ID;
      TABLITSA = R_TABLITSA;
      KLUCH = R_KLUCH;
      DEISTVIE = R_DEISTVIE;
      POLZOVATEL = R_POLZOVATEL;
      ADRES = R_ADRES;
      VREMIA = R_VREMIA;
      TRANZAKCIA = R_TRANZAKCIA;
      NAMES = ',';
      Z = '';
      ZB = NULL;
      OPENED = 1;
    END
    NAMES = NAMES || R_POLE || ',';
    ITEM = CHAR_LENGTH(R_POLE) || ':' || R_POLE ||
           COALESCE(CHAR_LENGTH(R_STAROE) || ':' || R_STAROE, '-') ||
           COALESCE(CHAR_LENGTH(R_NOVOE) || ':' || R_NOVOE, '-');
    IF (ZB IS NULL AND CHAR_LENGTH(Z) + CHAR_LENGTH(ITEM) <= 32000) THEN
      Z = Z || ITEM;
    ELSE
    BEGIN
      IF (ZB IS NULL) THEN
        ZB = Z;
      ZB = ZB || ITEM;
    END
  END
  IF (OPENED = 1) THEN
  BEGIN
    ZNACHENIA = IIF(ZB IS NULL AND CHAR_LENGTH(Z) <= 1000, Z, NULL);
    ZNACHENIA_DLINNYE = IIF(ZNACHENIA IS NULL, COALESCE(ZB, Z), NULL);
    SUSPEND;
  END
END^
COMMIT^

/* The conversion itself, in one transaction: the changes in, the rows per
   column out; then the old columns go. */
EXECUTE BLOCK AS
  DECLARE TBL VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS
      WHERE RDB$FIELD_NAME = 'POLE' AND RDB$RELATION_NAME IN ('KOR_ISTORIA', 'KOR_ISTORIA_ARHIV')
      INTO :TBL
  DO
  BEGIN
    EXECUTE STATEMENT 'INSERT INTO ' || TBL || ' (ID, TABLITSA, KLUCH, DEISTVIE, POLZOVATEL, ADRES, ' ||
                      'VREMIA, TRANZAKCIA, ZNACHENIA, ZNACHENIA_DLINNYE) ' ||
                      'SELECT * FROM KOR_ISTORIA_SVERNUT(''' || TBL || ''')';
    EXECUTE STATEMENT 'DELETE FROM ' || TBL || ' WHERE POLE IS NOT NULL';
  END
END^
COMMIT^
EXECUTE BLOCK AS
  DECLARE TBL VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS
      WHERE RDB$FIELD_NAME = 'POLE' AND RDB$RELATION_NAME IN ('KOR_ISTORIA', 'KOR_ISTORIA_ARHIV')
      INTO :TBL
  DO
    EXECUTE STATEMENT 'ALTER TABLE ' || TBL || ' DROP POLE, DROP STAROE, DROP NOVOE';
END^
COMMIT^
DROP PROCEDURE KOR_ISTORIA_SVERNUT^
COMMIT^

SET TERM ; ^
