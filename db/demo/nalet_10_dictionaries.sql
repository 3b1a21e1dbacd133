/* Demo rows of the small dictionaries. Keys are left to the triggers. */
INSERT INTO RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) VALUES ('АО «123 авиационный ремонтный завод», г. Старая Русса', 1, 0);
INSERT INTO RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) VALUES ('АО «356 авиационный ремонтный завод», г. Энгельс', 2, 0);
INSERT INTO RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) VALUES ('АО «419 авиационный ремонтный завод», г. Москва', 3, 0);
INSERT INTO RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) VALUES ('ПАО «Казанский вертолётный завод»', 4, 0);
INSERT INTO RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) VALUES ('АО «Улан-Удэнский авиационный завод»', 5, 0);
INSERT INTO RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) VALUES ('АО «150 авиационный ремонтный завод», г. Калининград', 6, 1);
INSERT INTO RASPOLOGENIA_ARZ (MESTO, ID_MESTO, SKRYT) VALUES ('ООО «Вертолётная сервисная компания», г. Москва', 7, 0);

INSERT INTO TIP_MASLA (NOMER, TIP_MASLA) VALUES (1, 'Б-3В');
INSERT INTO TIP_MASLA (NOMER, TIP_MASLA) VALUES (2, 'ЛЗ-240');
INSERT INTO TIP_MASLA (NOMER, TIP_MASLA) VALUES (3, 'ИПМ-10');
INSERT INTO TIP_MASLA (NOMER, TIP_MASLA) VALUES (4, 'МС-8П');
INSERT INTO TIP_MASLA (NOMER, TIP_MASLA) VALUES (5, 'АМГ-10');
INSERT INTO TIP_MASLA (NOMER, TIP_MASLA) VALUES (6, 'ЦИАТИМ-201');
INSERT INTO TIP_MASLA (NOMER, TIP_MASLA) VALUES (7, 'Turbonycoil 600');
INSERT INTO TIP_MASLA (NOMER, TIP_MASLA) VALUES (8, 'Aeroshell Fluid 41');

INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Левый двигатель');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Правый двигатель');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Главный редуктор');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Промежуточный редуктор');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Хвостовой редуктор');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Кабина экипажа');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Грузовая кабина');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Носовая стойка шасси');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Левая основная стойка шасси');
INSERT INTO MESTO_USTANOVKI (NAME_MESTO) VALUES ('Правая основная стойка шасси');
