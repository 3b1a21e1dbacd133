/* Demo rows of the dictionaries of operators, owners, leasing contracts,
   places, planned works and recording equipment. Keys are left to the
   triggers. */
INSERT INTO KOR_DOP_OBOR (NAME, CHERT_NOMER, ID_NAME) VALUES ('Система внешней подвески', '8АМТ.9806.000', 1);
INSERT INTO KOR_DOP_OBOR (NAME, CHERT_NOMER, ID_NAME) VALUES ('Лебёдка бортовая ЛПГ-150М', 'ЛПГ-150М-02', 2);
INSERT INTO KOR_DOP_OBOR (NAME, CHERT_NOMER, ID_NAME) VALUES ('Дополнительный топливный бак', '8МТ.6102.000', 3);
INSERT INTO KOR_DOP_OBOR (NAME, CHERT_NOMER, ID_NAME) VALUES ('Медицинский модуль', '8АМТ.9901.000-01', 4);
INSERT INTO KOR_DOP_OBOR (NAME, CHERT_NOMER, ID_NAME) VALUES ('Фара-прожектор', 'СПП-2-01', 5);
INSERT INTO KOR_DOP_OBOR (NAME, CHERT_NOMER, ID_NAME) VALUES ('Система аварийного приводнения', '8МТВ.9910.000', 6);
INSERT INTO KOR_DOP_OBOR (NAME, CHERT_NOMER, ID_NAME) VALUES ('Фара-прожектор', 'СПП-2-02', 7);

INSERT INTO EXPLUATANTY (NAME, ID_NAME, SKRYT) VALUES ('АО «ЮТэйр-Вертолётные услуги»', 1, 0);
INSERT INTO EXPLUATANTY (NAME, ID_NAME, SKRYT) VALUES ('ПАО «Газпром авиа»', 2, 0);
INSERT INTO EXPLUATANTY (NAME, ID_NAME, SKRYT) VALUES ('АО «Авиакомпания «Полярные авиалинии»', 3, 0);
INSERT INTO EXPLUATANTY (NAME, ID_NAME, SKRYT) VALUES ('АО «Русские Вертолетные Системы»', 4, 0);
INSERT INTO EXPLUATANTY (NAME, ID_NAME, SKRYT) VALUES ('ООО «Авиакомпания «Скол»', 5, 0);
INSERT INTO EXPLUATANTY (NAME, ID_NAME, SKRYT) VALUES ('ОАО «Авиакомпания «Ангара»', 6, 0);
INSERT INTO EXPLUATANTY (NAME, ID_NAME, SKRYT) VALUES ('ООО «Авиакомпания «Ельцовка»', 7, 1);

INSERT INTO LIZING (NOMER_DOGOVORA) VALUES ('ДЛ-2019/045-ВТ');
INSERT INTO LIZING (NOMER_DOGOVORA) VALUES ('СБЛ-18/0712');
INSERT INTO LIZING (NOMER_DOGOVORA) VALUES ('ВЭБЛ-2020-117');
INSERT INTO LIZING (NOMER_DOGOVORA) VALUES ('OL-2017/Mi8AMT-03');
INSERT INTO LIZING (NOMER_DOGOVORA) VALUES ('114/ЛД-2021');

INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Сургут, аэропорт Сургут', 1, 0, 0);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Тюмень, аэропорт Рощино', 2, 0, 0);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Москва, аэропорт Внуково', 3, 0, 0);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Нижневартовск, аэропорт Нижневартовск', 4, 0, 0);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Нарьян-Мар, аэропорт Нарьян-Мар', 5, 0, 0);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Якутск, аэропорт Якутск', 6, 0, 0);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Когалым, аэропорт Когалым', 7, 1, 0);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Непал, Катманду, аэропорт Трибхуван', 8, 0, 1);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('Южный Судан, Джуба (миссия ООН)', 9, 0, 1);
INSERT INTO RASPOLOGENIA (MESTO, ID_MESTO, SKRYT, ZARUBEJ) VALUES ('ЦАР, Банги (миссия ООН)', 10, 1, 1);

INSERT INTO MESTA_PROVED_TO (MESTO, ID_MESTO, SKRYT) VALUES ('Сургут, ангар № 2 АТБ', 1, 0);
INSERT INTO MESTA_PROVED_TO (MESTO, ID_MESTO, SKRYT) VALUES ('Тюмень, Рощино, ангар ТО', 2, 0);
INSERT INTO MESTA_PROVED_TO (MESTO, ID_MESTO, SKRYT) VALUES ('Нижневартовск, площадка ТО', 3, 0);
INSERT INTO MESTA_PROVED_TO (MESTO, ID_MESTO, SKRYT) VALUES ('Выездная бригада на месте базирования', 4, 0);
INSERT INTO MESTA_PROVED_TO (MESTO, ID_MESTO, SKRYT) VALUES ('Когалым, ангар ТО', 5, 1);

INSERT INTO KORVEL_SOBITIA (ID_SOBITIE, NAME_SOBITIE, PERIODICHNOST, PERIOD) VALUES (1, 'Периодическое ТО по форме Ф-1', 0, NULL);
INSERT INTO KORVEL_SOBITIA (ID_SOBITIE, NAME_SOBITIE, PERIODICHNOST, PERIOD) VALUES (2, 'Замена масла в главном редукторе', 2, '100');
INSERT INTO KORVEL_SOBITIA (ID_SOBITIE, NAME_SOBITIE, PERIODICHNOST, PERIOD) VALUES (3, 'Проверка бортовых средств объективного контроля', 1, NULL);
INSERT INTO KORVEL_SOBITIA (ID_SOBITIE, NAME_SOBITIE, PERIODICHNOST, PERIOD) VALUES (4, 'Осмотр лопастей несущего винта', 2, '50');
INSERT INTO KORVEL_SOBITIA (ID_SOBITIE, NAME_SOBITIE, PERIODICHNOST, PERIOD) VALUES (5, 'Промывка проточной части двигателей', 2, '150');
INSERT INTO KORVEL_SOBITIA (ID_SOBITIE, NAME_SOBITIE, PERIODICHNOST, PERIOD) VALUES (6, 'Сезонное ТО (подготовка к осенне-зимней навигации)', 1, NULL);

INSERT INTO RASPOLOGENIA_SKLADY (MESTO, ID_MESTO, SKRYT) VALUES ('Центральный склад, Тюмень', 1, 0);
INSERT INTO RASPOLOGENIA_SKLADY (MESTO, ID_MESTO, SKRYT) VALUES ('Склад АТБ, Сургут', 2, 0);
INSERT INTO RASPOLOGENIA_SKLADY (MESTO, ID_MESTO, SKRYT) VALUES ('Склад, Нижневартовск', 3, 0);
INSERT INTO RASPOLOGENIA_SKLADY (MESTO, ID_MESTO, SKRYT) VALUES ('Склад ремонтного фонда, Москва', 4, 0);
INSERT INTO RASPOLOGENIA_SKLADY (MESTO, ID_MESTO, SKRYT) VALUES ('Таможенный склад, Внуково', 5, 1);

INSERT INTO SOBSTVENNIKI (NAME, ID_NAME, OTNOSHENIE, SKRYT) VALUES ('АО «ЮТэйр-Вертолётные услуги»', 1, 0, 0);
INSERT INTO SOBSTVENNIKI (NAME, ID_NAME, OTNOSHENIE, SKRYT) VALUES ('ПАО «Газпром авиа»', 2, 0, 0);
INSERT INTO SOBSTVENNIKI (NAME, ID_NAME, OTNOSHENIE, SKRYT) VALUES ('ПАО «Государственная транспортная лизинговая компания»', 3, 1, 0);
INSERT INTO SOBSTVENNIKI (NAME, ID_NAME, OTNOSHENIE, SKRYT) VALUES ('ООО «Сбербанк Лизинг»', 4, 1, 0);
INSERT INTO SOBSTVENNIKI (NAME, ID_NAME, OTNOSHENIE, SKRYT) VALUES ('АО «ВЭБ-лизинг»', 5, 1, 0);
INSERT INTO SOBSTVENNIKI (NAME, ID_NAME, OTNOSHENIE, SKRYT) VALUES ('ООО «Авиакомпания «Скол»', 6, 0, 0);
INSERT INTO SOBSTVENNIKI (NAME, ID_NAME, OTNOSHENIE, SKRYT) VALUES ('ООО «Вертолётный лизинг Сибири»', 7, 1, 1);

INSERT INTO SOK (NAME, ZAVOD_IZGOT, RAZOV_KOMAND, ANALOG_KOMAND) VALUES ('БУР-1-2', 'АО «Кировский завод «Маяк»', 32, 16);
INSERT INTO SOK (NAME, ZAVOD_IZGOT, RAZOV_KOMAND, ANALOG_KOMAND) VALUES ('ТЕСТЕР-У3', 'ПАО «Уфимское приборостроительное производственное объединение»', 64, 48);
INSERT INTO SOK (NAME, ZAVOD_IZGOT, RAZOV_KOMAND, ANALOG_KOMAND) VALUES ('МСРП-12-96', 'АО «Кировский завод «Маяк»', 16, 12);
INSERT INTO SOK (NAME, ZAVOD_IZGOT, RAZOV_KOMAND, ANALOG_KOMAND) VALUES ('МСРП-64', 'АО «Кировский завод «Маяк»', 64, 32);
INSERT INTO SOK (NAME, ZAVOD_IZGOT, RAZOV_KOMAND, ANALOG_KOMAND) VALUES ('БУР-4-1-07', 'ЗАО «Экспериментальная мастерская НаукаСофт»', 128, 64);
