/* Main database: the reference tables of the module and the tables of the
   wider system it writes into. Column order is part of the format: windows
   read "Select *" results by position. */
SET TERM ^ ;
SET TERM ; ^
