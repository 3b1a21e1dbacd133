/* Rows of the report scratch tables as the catalogue windows write them
   before printing: display texts of the grid rows, keys left to the triggers.
   The tables keep rows per connection, so the tests put these in through the
   connection they print from. */
INSERT INTO REPORT_KORAGREGAT (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, SROK_MEGREM, RESURS_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'Планер', 'Автомат перекоса', '8АТ-1711-000!Несущая система', '1', '1500', '06г. 00м.', '1500', '06г. 00м.', '6000', '20г. 00м.', 'Все агрегаты системы «Планер» (Ми-8МТВ-1)');
INSERT INTO REPORT_KORAGREGAT (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, SROK_MEGREM, RESURS_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'Планер', 'Гидроусилитель КАУ-30Б', 'КАУ-30Б!Гидросистема', '3', '2000', '08г. 00м.', '2000', '08г. 00м.', '', '25г. 00м.', 'Все агрегаты системы «Планер» (Ми-8МТВ-1)');
INSERT INTO REPORT_KORAGREGAT (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, SROK_MEGREM, RESURS_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'Планер', 'Насос гидравлический НШ-39М', 'НШ-39М!Гидросистема', '2', '1000', '05г. 00м.', '1000', '05г. 00м.', '4000', '15г. 06м.', 'Все агрегаты системы «Планер» (Ми-8МТВ-1)');
INSERT INTO REPORT_KORAGREGAT (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, SROK_MEGREM, RESURS_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'Планер', 'Генератор СТГ-3', 'СТГ-3 2С!Электроснабжение', '2', '900', '', '900', '', '3600', '12г. 00м.', 'Все агрегаты системы «Планер» (Ми-8МТВ-1)');
INSERT INTO REPORT_KORAGREGAT (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, SROK_MEGREM, RESURS_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'Планер', 'Колесо главной опоры КТ-97/3', 'КТ-97/3!Шасси', '4', '', '03г. 00м.', '', '03г. 00м.', '', '10г. 00м.', 'Все агрегаты системы «Планер» (Ми-8МТВ-1)');
INSERT INTO REPORT_KORAGREGAT (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, SROK_MEGREM, RESURS_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'Планер', 'Огнетушитель УБШ-4-2', 'УБШ-4-2!Противопожарная система', '2', '', '04г. 00м.', '', '04г. 00м.', '', '16г. 00м.', 'Все агрегаты системы «Планер» (Ми-8МТВ-1)');

INSERT INTO REPORT_KOR_AGR_VSU (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, ZAPUSKI_DO_1_REM, OTBORY_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, ZAPUSKI_MEGREM, OTBORY_MEGREM, SROK_MEGREM, RESURS_NAZN, ZAPUSKI_NAZN, OTBORY_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'ВСУ', 'Стартер-генератор СТГ-3', 'СТГ-3 2С', '1', '1000', '2000', '', '06г. 00м.', '1000', '2000', '', '06г. 00м.', '3000', '6000', '', '18г. 00м.', 'Все агрегаты системы «ВСУ» (Ми-8МТВ-1)');
INSERT INTO REPORT_KOR_AGR_VSU (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, ZAPUSKI_DO_1_REM, OTBORY_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, ZAPUSKI_MEGREM, OTBORY_MEGREM, SROK_MEGREM, RESURS_NAZN, ZAPUSKI_NAZN, OTBORY_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'ВСУ', 'Регулятор топлива НР-9В', 'НР-9В', '1', '750', '1500', '750', '05г. 00м.', '750', '1500', '750', '05г. 00м.', '2250', '4500', '2250', '15г. 00м.', 'Все агрегаты системы «ВСУ» (Ми-8МТВ-1)');
INSERT INTO REPORT_KOR_AGR_VSU (TIP_VS, PRINADLEGNOST, NAZVANIE, CHERT_NOMER, KOL_VO, RESURS_DO_1_REM, ZAPUSKI_DO_1_REM, OTBORY_DO_1_REM, SROK_DO_1_REM, RESURS_MEGREM, ZAPUSKI_MEGREM, OTBORY_MEGREM, SROK_MEGREM, RESURS_NAZN, ZAPUSKI_NAZN, OTBORY_NAZN, SROK_NAZN, ZAGOLOVOK)
  VALUES ('Ми-8МТВ-1', 'ВСУ', 'Клапан перепуска воздуха', 'КПВ-9', '1', '', '3000', '1500', '', '', '3000', '1500', '', '', '9000', '4500', '20г. 00м.', 'Все агрегаты системы «ВСУ» (Ми-8МТВ-1)');
