/* Report database: stored report templates and the scratch tables the
   catalogue reports are printed from. Column order is part of the format:
   the windows fill the scratch tables by position. */

/* Report templates, one per window (its tag) and report key. The template
   is stored as the file's bytes; NAME_REPORT is the file name it is written
   under before printing. */
CREATE TABLE OTCHET (
  FROM_FORM    VARCHAR(50) NOT NULL,
  ID_REPORT    VARCHAR(50) NOT NULL,
  NAME_REPORT  VARCHAR(255),
  REPORT       BLOB SUB_TYPE 0 SEGMENT SIZE 4096,
  CONSTRAINT PK_OTCHET PRIMARY KEY (FROM_FORM, ID_REPORT)
);

/* The scratch tables the catalogue reports are printed from are temporary
   tables kept per connection: two users printing at once each see and
   delete only their own rows, and rows a print leaves behind go with the
   connection. */

/* Rows of the airframe and engine unit catalogue reports, as the grid shows
   them (display texts). Emptied and refilled by the window at each print. */
CREATE GLOBAL TEMPORARY TABLE REPORT_KORAGREGAT (
  ID               INTEGER NOT NULL,
  TIP_VS           VARCHAR(100),
  PRINADLEGNOST    VARCHAR(20),   /* "Планер" or "Двигатель" */
  NAZVANIE         VARCHAR(500),
  CHERT_NOMER      VARCHAR(1000), /* drawing number, "!", system */
  KOL_VO           VARCHAR(50),
  RESURS_DO_1_REM  VARCHAR(50),
  SROK_DO_1_REM    VARCHAR(50),
  RESURS_MEGREM    VARCHAR(50),
  SROK_MEGREM      VARCHAR(50),
  RESURS_NAZN      VARCHAR(50),
  SROK_NAZN        VARCHAR(50),
  ZAGOLOVOK        VARCHAR(1000), /* view item, " (", aircraft type, ")" */
  CONSTRAINT PK_REPORT_KORAGREGAT PRIMARY KEY (ID)
) ON COMMIT PRESERVE ROWS;
CREATE GENERATOR GEN_REPORT_KORAGREGAT_ID;

/* Rows of the APU unit catalogue report: hours, starts, air bleeds and
   years of each of the three lives, in that order. */
CREATE GLOBAL TEMPORARY TABLE REPORT_KOR_AGR_VSU (
  ID                INTEGER NOT NULL,
  TIP_VS            VARCHAR(100),
  PRINADLEGNOST     VARCHAR(20),  /* "ВСУ" */
  NAZVANIE          VARCHAR(500),
  CHERT_NOMER       VARCHAR(500),
  KOL_VO            VARCHAR(50),
  RESURS_DO_1_REM   VARCHAR(50),
  ZAPUSKI_DO_1_REM  VARCHAR(50),
  OTBORY_DO_1_REM   VARCHAR(50),
  SROK_DO_1_REM     VARCHAR(50),
  RESURS_MEGREM     VARCHAR(50),
  ZAPUSKI_MEGREM    VARCHAR(50),
  OTBORY_MEGREM     VARCHAR(50),
  SROK_MEGREM       VARCHAR(50),
  RESURS_NAZN       VARCHAR(50),
  ZAPUSKI_NAZN      VARCHAR(50),
  OTBORY_NAZN       VARCHAR(50),
  SROK_NAZN         VARCHAR(50),
  ZAGOLOVOK         VARCHAR(1000),
  CONSTRAINT PK_REPORT_KOR_AGR_VSU PRIMARY KEY (ID)
) ON COMMIT PRESERVE ROWS;
CREATE GENERATOR GEN_REPORT_KOR_AGR_VSU_ID;

SET TERM ^ ;
CREATE TRIGGER REPORT_KORAGREGAT_BI FOR REPORT_KORAGREGAT ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = GEN_ID(GEN_REPORT_KORAGREGAT_ID, 1);
END^
CREATE TRIGGER REPORT_KOR_AGR_VSU_BI FOR REPORT_KOR_AGR_VSU ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = GEN_ID(GEN_REPORT_KOR_AGR_VSU_ID, 1);
END^
SET TERM ; ^
