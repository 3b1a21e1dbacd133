#include "searchkoragr.h"

#include "quotekeyfilter.h"

#include "errors.h"
#include "ui/controls/advstringgrid.h"
#include "ui/controls/edit.h"
#include "ui/controls/headercontrol.h"
#include "ui/cursor.h"
#include "ui/exceptionguard.h"
#include "ui/panelsize.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel {
namespace {

// The column searched, by the item of cboSearch.
const char* const kSearchColumns[] = {"NAZVANIE", "CHERT_NOMER", "SYSTEMA"};

// The visible types are chosen by the database itself: a type's name is
// never part of the statement's text. A join with the distinct visible
// type names (a type listed twice still finds its units once) lets the
// database pair them by the type index, where a sub-query in the condition
// would be run again for every unit. Only the columns a hit shows are read:
// a short text finds tens of thousands of units, and reading the whole row
// of each would cost many times what is shown.
QString searchSql(const char* table, const char* shown, const char* column) {
  return QStringLiteral("SELECT ") + QLatin1String(shown) + " FROM " + QLatin1String(table) +
         " a JOIN (SELECT DISTINCT TIP_VS FROM TIPOVYE_DANNYE_VS WHERE NOT UPPER(TIP_VS) LIKE "
         "UPPER('%Hide%')) t ON t.TIP_VS = a.TIP_VS WHERE (UPPER(a." +
         QLatin1String(column) +
         ") CONTAINING UPPER(?)) ORDER BY a.NAZVANIE, a.CHERT_NOMER, a.SYSTEMA, a.TIP_VS, a.ID;";
}

// What a hit shows, and where in the hit each column is.
namespace agregat {
const char* const kShown = "a.TIP_VS, a.CHERT_NOMER, a.PRINADLEGNOST, a.NAZVANIE, a.SYSTEMA";
constexpr int kTipVS = 0;
constexpr int kChertNomer = 1;
constexpr int kPrinadlegnost = 2;
constexpr int kNazvanie = 3;
constexpr int kSystema = 4;
} // namespace agregat
namespace vsu {
const char* const kShown = "a.TIP_VS, a.NAZVANIE, a.CHERT_NOMER, a.SYSTEMA";
constexpr int kTipVS = 0;
constexpr int kNazvanie = 1;
constexpr int kChertNomer = 2;
constexpr int kSystema = 3;
} // namespace vsu

std::vector<TGridBlock::Column> gridColumns() {
  using namespace agregat;
  using cells::At;
  return {
      {"Название агрегата", 160, At(kNazvanie)},
      {"Чертежный номер", 160, At(kChertNomer)},
      {"Входит в систему", 160, At(kSystema), "Вхоодит в систему"},
      {"Тип ВС", 80, At(kTipVS)},
      {"В каком корвеле", 160,
       cells::IndexAt(kPrinadlegnost, {"Агрегаты системы «Планер»", "Агрегаты системы «Двигатель»"},
                      "«Не определено!»")},
  };
}

std::vector<std::function<QString(TADODataSet&)>> agregatTexts() {
  std::vector<std::function<QString(TADODataSet&)>> texts;
  for (const TGridBlock::Column& column : gridColumns())
    texts.push_back(column.text);
  return texts;
}

std::vector<std::function<QString(TADODataSet&)>> vsuTexts() {
  using namespace vsu;
  using cells::At;
  return {At(kNazvanie), At(kChertNomer), At(kSystema), At(kTipVS),
          [](TADODataSet&) { return QStringLiteral("Агрегаты системы «ВСУ»"); }};
}

} // namespace

TfrmSearchKorAgr::TfrmSearchKorAgr(TApplication* application)
    : TKorForm(application, "frmSearchKorAgr") {
  setObjectName("frmSearchKorAgr");
  ADODSSearch.setObjectName("ADODSSearch");
  ADODSSearchVSU.setObjectName("ADODSSearchVSU");
  for (TADODataSet* ds : {&ADODSSearch, &ADODSSearchVSU}) {
    ds->setParent(this);
    ds->SetConnection(&ADOConZim);
  }
}

TfrmSearchKorAgr::~TfrmSearchKorAgr() = default;

TAdvStringGrid* TfrmSearchKorAgr::MainGrid() const {
  return grid_ ? grid_->Grid() : nullptr;
}

void TfrmSearchKorAgr::FormCreate() {
  buildWindow();
  TKorForm::FormCreate();
}

void TfrmSearchKorAgr::buildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  grid_ = new TGridBlock(this, {.gridName = "GridSearch",
                                .headerText = "Найденные совпадения",
                                .section = "frmSearchKorAgr",
                                .columns = gridColumns()});
  grid_->SetOnRestoreDefaults([this] { search(); });
  layout->addWidget(grid_->Header());

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("Splitter1");
  splitter->setChildrenCollapsible(false);
  layout->addWidget(splitter, 1);
  splitter->addWidget(grid_->Grid());

  auto* panBottom = new QWidget(splitter);
  panBottom->setObjectName("PanBottom");
  splitter->addWidget(panBottom);
  SetSplitterClient(splitter, grid_->Grid());
  auto* outer = new QVBoxLayout(panBottom);
  outer->setContentsMargins(2, 0, 2, 2);
  auto* group = new QGroupBox("Агрегат", panBottom);
  group->setObjectName("grpSearch");
  outer->addWidget(group);
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(4, 0, 4, 2);

  cboSearch = new QComboBox(group);
  cboSearch->setObjectName("cboSearch");
  cboSearch->addItems({"Название агрегата", "Чертежный номер", "Входит в систему"});
  cboSearch->setCurrentIndex(0);
  auto* edit = new TEdit(group);
  edit->setObjectName("txtSearch");
  txtSearch = edit;
  TQuoteKeyFilter::Install(txtSearch);
  cmdClear = new QPushButton("Очистить", group);
  cmdClear->setObjectName("cmdClear");
  cmdExit = new QPushButton("Закрыть", group);
  cmdExit->setObjectName("cmdExit");
  row->addWidget(cboSearch);
  row->addWidget(txtSearch, 1);
  row->addWidget(cmdClear);
  row->addWidget(cmdExit);

  tmrSearch = new QTimer(this);
  tmrSearch->setObjectName("tmrSearch");
  tmrSearch->setSingleShot(true);
  tmrSearch->setInterval(kTypingPauseMs);
  connectGuarded(tmrSearch, &QTimer::timeout, this, [this] { search(); });

  // The column chosen counts from the next change of the text.
  connectGuarded(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearchChange(); });
  // Enter searches at once, without waiting for the pause.
  connectGuarded(txtSearch, &QLineEdit::returnPressed, this, [this] {
    if (tmrSearch->isActive())
      search();
  });
  connectGuarded(cmdClear, &QPushButton::clicked, this, [this] { cmdClearClick(); });
  connectGuarded(cmdExit, &QPushButton::clicked, this, [this] { cmdExitClick(); });
}

void TfrmSearchKorAgr::RefreshForm() {
  // An empty search reads nothing, so a window without its database would
  // open as if there were no units: it fails as every other book does.
  if (!ADOConZim.Connected())
    throw EDatabaseError("Func - отсутствует подключение к базе!");
  SetCaption("Поиск агрегатов в корвелах");
  grid_->Columns().LoadColumnMenu();
  search();
}

void TfrmSearchKorAgr::txtSearchChange() {
  // An emptied text reads nothing: the grid empties at once.
  if (txtSearch->text().trimmed().isEmpty())
    search();
  else
    tmrSearch->start();
}

void TfrmSearchKorAgr::cmdClearClick() {
  txtSearch->clear();
}

void TfrmSearchKorAgr::cmdExitClick() {
  Close();
}

void TfrmSearchKorAgr::search() {
  tmrSearch->stop();
  const QString text = txtSearch->text().trimmed();
  ADODSSearch.Close();
  ADODSSearchVSU.Close();
  if (text.isEmpty()) {
    grid_->FillEmpty();
    return;
  }
  const TBusyCursor busy;
  const char* column = kSearchColumns[std::clamp(cboSearch->currentIndex(), 0, 2)];
  ADODSSearch.Open(searchSql("KORAGREGAT", agregat::kShown, column), {text});
  ADODSSearchVSU.Open(searchSql("KOR_AGR_VSU", vsu::kShown, column), {text});
  // The airframe and engine hits, then the APU hits, each table with its
  // own cell texts; the key column stays empty: keys of two tables would
  // name nothing.
  std::vector<TGridBlock::TextRow> rows;
  rows.reserve(size_t(ADODSSearch.RecordCount() + ADODSSearchVSU.RecordCount()));
  const auto add = [&rows](TADODataSet& hits,
                           const std::vector<std::function<QString(TADODataSet&)>>& texts) {
    for (hits.First(); !hits.Eof(); hits.Next()) {
      TGridBlock::TextRow& row = rows.emplace_back();
      row.texts.reserve(qsizetype(texts.size()));
      for (const auto& text : texts)
        row.texts << text(hits);
    }
  };
  add(ADODSSearch, agregatTexts());
  add(ADODSSearchVSU, vsuTexts());
  grid_->FillTexts(rows);
}

void TfrmSearchKorAgr::FormResize() {
  if (grid_)
    grid_->Grid()->AutoFitColumns(false);
}

} // namespace korvel
