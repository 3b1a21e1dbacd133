/* Demo report templates: the catalogue reports "rep01" of the airframe, engine
   and APU unit windows, in the template format of docs/report-templates.md,
   stored as the template file's text (UTF-8). */

INSERT INTO OTCHET (FROM_FORM, ID_REPORT, NAME_REPORT, REPORT) VALUES ('frmKorAgregat', 'rep01', 'KorAgregat_rep01.json', '{
 "format": "korvel-report",
 "version": 1,
 "page": {
  "size": "A4",
  "orientation": "landscape",
  "margins": {
   "left": 15,
   "top": 10,
   "right": 10,
   "bottom": 10
  }
 },
 "font": {
  "family": "DejaVu Sans",
  "size": 8
 },
 "title": {
  "text": "Корвелные данные агрегатов. [ZAGOLOVOK]",
  "size": 12
 },
 "data": {
  "orderBy": "ID",
  "columns": [
   {
    "header": "№",
    "width": 6,
    "text": "[Line]",
    "align": "right"
   },
   {
    "header": "Название агрегата",
    "width": 48,
    "text": "[NAZVANIE]"
   },
   {
    "header": "Чертежный номер",
    "width": 28,
    "text": "[CHERT_NOMER!0]"
   },
   {
    "header": "Система",
    "width": 40,
    "text": "[CHERT_NOMER!1]"
   },
   {
    "header": "Кол-во\nна ВС",
    "width": 13,
    "text": "[KOL_VO]",
    "align": "center"
   },
   {
    "header": "До 1-го\nчас/пос",
    "width": 16,
    "text": "[RESURS_DO_1_REM]",
    "align": "right"
   },
   {
    "header": "До 1-го\nлет",
    "width": 16,
    "text": "[SROK_DO_1_REM]",
    "align": "center"
   },
   {
    "header": "Межрем.\nчас/пос",
    "width": 16,
    "text": "[RESURS_MEGREM]",
    "align": "right"
   },
   {
    "header": "Межрем.\nлет",
    "width": 16,
    "text": "[SROK_MEGREM]",
    "align": "center"
   },
   {
    "header": "Назнач.\nчас/пос",
    "width": 16,
    "text": "[RESURS_NAZN]",
    "align": "right"
   },
   {
    "header": "Назнач.\nлет",
    "width": 16,
    "text": "[SROK_NAZN]",
    "align": "center"
   }
  ]
 },
 "summary": {
  "text": "Всего агрегатов: [Count]. Отчет сформирован [Date]."
 },
 "footer": {
  "text": "[PRINADLEGNOST], [TIP_VS]. Страница [Page] из [TotalPages]",
  "align": "right"
 }
}
');

INSERT INTO OTCHET (FROM_FORM, ID_REPORT, NAME_REPORT, REPORT) VALUES ('frmKorAgrDvig', 'rep01', 'KorAgrDvig_rep01.json', '{
 "format": "korvel-report",
 "version": 1,
 "page": {
  "size": "A4",
  "orientation": "landscape",
  "margins": {
   "left": 15,
   "top": 10,
   "right": 10,
   "bottom": 10
  }
 },
 "font": {
  "family": "DejaVu Sans",
  "size": 8
 },
 "title": {
  "text": "Корвелные данные агрегатов. [ZAGOLOVOK]",
  "size": 12
 },
 "data": {
  "orderBy": "ID",
  "columns": [
   {
    "header": "№",
    "width": 6,
    "text": "[Line]",
    "align": "right"
   },
   {
    "header": "Название агрегата",
    "width": 48,
    "text": "[NAZVANIE]"
   },
   {
    "header": "Чертежный номер",
    "width": 28,
    "text": "[CHERT_NOMER!0]"
   },
   {
    "header": "Система",
    "width": 40,
    "text": "[CHERT_NOMER!1]"
   },
   {
    "header": "Кол-во на\nдвигателе",
    "width": 13,
    "text": "[KOL_VO]",
    "align": "center"
   },
   {
    "header": "До 1-го\nчас/цикл",
    "width": 16,
    "text": "[RESURS_DO_1_REM]",
    "align": "right"
   },
   {
    "header": "До 1-го\nлет",
    "width": 16,
    "text": "[SROK_DO_1_REM]",
    "align": "center"
   },
   {
    "header": "Межрем.\nчас/цикл",
    "width": 16,
    "text": "[RESURS_MEGREM]",
    "align": "right"
   },
   {
    "header": "Межрем.\nлет",
    "width": 16,
    "text": "[SROK_MEGREM]",
    "align": "center"
   },
   {
    "header": "Назнач.\nчас/цикл",
    "width": 16,
    "text": "[RESURS_NAZN]",
    "align": "right"
   },
   {
    "header": "Назнач.\nлет",
    "width": 16,
    "text": "[SROK_NAZN]",
    "align": "center"
   }
  ]
 },
 "summary": {
  "text": "Всего агрегатов: [Count]. Отчет сформирован [Date]."
 },
 "footer": {
  "text": "[PRINADLEGNOST], [TIP_VS]. Страница [Page] из [TotalPages]",
  "align": "right"
 }
}
');

INSERT INTO OTCHET (FROM_FORM, ID_REPORT, NAME_REPORT, REPORT) VALUES ('frmKorAgrVSU', 'rep01', 'KorAgrVSU_rep01.json', '{
 "format": "korvel-report",
 "version": 1,
 "page": {
  "size": "A4",
  "orientation": "landscape",
  "margins": {
   "left": 15,
   "top": 10,
   "right": 10,
   "bottom": 10
  }
 },
 "font": {
  "family": "DejaVu Sans",
  "size": 7
 },
 "title": {
  "text": "Корвелные данные агрегатов. [ZAGOLOVOK]",
  "size": 12
 },
 "data": {
  "orderBy": "ID",
  "columns": [
   {
    "header": "№",
    "width": 5,
    "text": "[Line]",
    "align": "right"
   },
   {
    "header": "Название агрегата",
    "width": 36,
    "text": "[NAZVANIE]"
   },
   {
    "header": "Чертежный номер",
    "width": 22,
    "text": "[CHERT_NOMER]"
   },
   {
    "header": "Кол-во\nна ВСУ",
    "width": 13,
    "text": "[KOL_VO]",
    "align": "center"
   },
   {
    "header": "До 1-го\nчасов",
    "width": 13.5,
    "text": "[RESURS_DO_1_REM]",
    "align": "right"
   },
   {
    "header": "До 1-го\nзапусков",
    "width": 14.5,
    "text": "[ZAPUSKI_DO_1_REM]",
    "align": "right"
   },
   {
    "header": "До 1-го\nотборов",
    "width": 14,
    "text": "[OTBORY_DO_1_REM]",
    "align": "right"
   },
   {
    "header": "До 1-го\nлет",
    "width": 14,
    "text": "[SROK_DO_1_REM]",
    "align": "center"
   },
   {
    "header": "Межрем.\nчасов",
    "width": 13.5,
    "text": "[RESURS_MEGREM]",
    "align": "right"
   },
   {
    "header": "Межрем.\nзапусков",
    "width": 14.5,
    "text": "[ZAPUSKI_MEGREM]",
    "align": "right"
   },
   {
    "header": "Межрем.\nотборов",
    "width": 14,
    "text": "[OTBORY_MEGREM]",
    "align": "right"
   },
   {
    "header": "Межрем.\nлет",
    "width": 14,
    "text": "[SROK_MEGREM]",
    "align": "center"
   },
   {
    "header": "Назнач.\nчасов",
    "width": 13.5,
    "text": "[RESURS_NAZN]",
    "align": "right"
   },
   {
    "header": "Назнач.\nзапусков",
    "width": 14.5,
    "text": "[ZAPUSKI_NAZN]",
    "align": "right"
   },
   {
    "header": "Назнач.\nотборов",
    "width": 14,
    "text": "[OTBORY_NAZN]",
    "align": "right"
   },
   {
    "header": "Назнач.\nлет",
    "width": 14,
    "text": "[SROK_NAZN]",
    "align": "center"
   }
  ]
 },
 "summary": {
  "text": "Всего агрегатов: [Count]. Отчет сформирован [Date]."
 },
 "footer": {
  "text": "[PRINADLEGNOST], [TIP_VS]. Страница [Page] из [TotalPages]",
  "align": "right"
 }
}
');
