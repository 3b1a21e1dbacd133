/* Report database: stored report templates and the scratch tables the
   catalogue reports are printed from. */
SET TERM ^ ;
SET TERM ; ^
