/* Periodic maintenance cycles of some demo types. */
INSERT INTO PTO_FORMY (TIP_VS, VREMIA_F1, VREMIA_FORMA, DOPUSK_F1_AND_TO, COL_VO_FORMA, PERIOD_FORMA, CASE1, CASE2, CASE3, CASE4, CASE5, CASE6)
  VALUES ('Ми-8Т', '50', '100', '5%10', 6, '50;100;300;', 'Ф-1', 'Ф-2', 'Ф-3', 'АРЗ', 'Продление', 'Списание');
INSERT INTO PTO_FORMY (TIP_VS, VREMIA_F1, VREMIA_FORMA, DOPUSK_F1_AND_TO, COL_VO_FORMA, PERIOD_FORMA, CASE1, CASE2, CASE3, CASE4, CASE5)
  VALUES ('Ан-24РВ', '100', '300', '10%10', 5, '300;600;', 'Ф-1', 'Ф-2', 'АРЗ', 'Продление', 'Списание');
INSERT INTO PTO_FORMY_DVIG (TIP_VS, VREMIA_FORMA, DOPUSK_FORMA, COL_VO_FORMA, PERIOD_FORMA, CASE1, CASE2, CASE3, CASE4, CASE5)
  VALUES ('Ми-8МТВ-1', '250', '25', 5, '250;500;', 'Ф-250', 'Ф-500', 'АРЗ', 'Продление', 'Списание');
