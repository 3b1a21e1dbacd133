// What the ten small dictionaries share, window by window from one table:
// opening through the export, adding, changing, the required fields in
// their order, repeated names, the column menus and the layout keys, and
// the texts of the state and choice columns.

#include "dictionarywindows.h"

#include "common/formlayout.h"
#include "ui/controls/headercontrol.h"
#include "ui/controls/popupmenu.h"
#include "ui/mainform.h"

#include <array>

// Each dictionary test runs once per window listed by dictionaryWindows().
class Dictionaries : public DictionaryFixture, public ::testing::WithParamInterface<Window> {};

namespace {

std::string testName(const ::testing::TestParamInfo<Window>& info) {
  return info.param.name;
}

} // namespace

TEST_P(Dictionaries, OpenThroughTheirExportListingTheirRows) {
  const Window& w = GetParam();
  // Expected names and keys are read straight from the table in the window's own order.
  const QStringList names =
      column(QString("Select ") + w.nameSql + " From " + w.table + " Order By " + w.orderBy);
  const QStringList keys = column(QString("Select ID From ") + w.table + " Order By " + w.orderBy);
  ASSERT_GE(names.size(), 3) << "demo rows";
  withWindow(w, [&](TDictionaryForm* f) {
    EXPECT_EQ(w.form(module), f);
    EXPECT_EQ(f->Hint(), w.tag);
    EXPECT_EQ(f->objectName(), w.tag);
    EXPECT_EQ(f->Caption(), QString::fromUtf8(w.caption));
    EXPECT_EQ(get<THeaderControl>("HeaderGrig")->SectionText(0), QString::fromUtf8(w.header));
    EXPECT_NE(get<TADODataSet>(w.dataset), nullptr);
    // A modal window is not an MDI child, so the host has no MDI children; any other window
    // becomes the active form.
    if (w.modal) {
      // Not an MDI child: a modal window of its own over the host.
      EXPECT_EQ(f->SubWindow(), nullptr);
      EXPECT_EQ(mainForm->MDIChildCount(), 0);
      EXPECT_EQ(f->windowModality(), Qt::ApplicationModal);
    } else {
      EXPECT_EQ(activeForm(), f);
    }

    TAdvStringGrid* g = grid();
    // The grid holds the titled columns, starting at column 1, plus two more, one of which is the
    // hidden key column.
    ASSERT_EQ(g->ColCount(), int(w.titles.size()) + 2);
    for (size_t k = 0; k < w.titles.size(); ++k)
      EXPECT_EQ(g->Cells(int(k) + 1, 0), QString::fromUtf8(w.titles[k]));
    EXPECT_TRUE(g->IsHiddenColumn(keyColumn()));
    EXPECT_EQ(gridColumn(1), names);
    EXPECT_EQ(gridColumn(keyColumn()), keys);

    // Browse: the first row is current and shown in the disabled editor.
    EXPECT_EQ(f->CurrentId(), keys.first().toInt());
    EXPECT_EQ(shown(w.fill[0].control), names.first());
    EXPECT_FALSE(editing());
    EXPECT_TRUE(get<QPushButton>("cmdAdd")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("cmdOK")->isEnabled());
    QPushButton* cancel = get<QPushButton>(w.cancelButton);
    ASSERT_NE(cancel, nullptr);
    // Only a window that deletes offers its fourth button in Browse.
    EXPECT_EQ(cancel->isEnabled(), QLatin1String(w.cancelButton) == "cmdCancDel");
  });
  EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

TEST_P(Dictionaries, AddStoresTheRowWithTheNextOrderNumberAndSelectsIt) {
  const Window& w = GetParam();
  const int before = rows(w);
  // The maximum order number is read before the window opens. A new row must get max+1, and
  // toInt() turns an empty result into 0, which makes 1 the expected number.
  const QString maxOrder =
      w.orderField ? column(QString("Select Max(") + w.orderField + ") From " + w.table).value(0)
                   : QString();
  withWindow(w, [&](TDictionaryForm* f) {
    click("cmdAdd");
    EXPECT_TRUE(editing());
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_EQ(shown(w.fill[0].control), "");
    fillAll(w);
    click("cmdOK");
    EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
    EXPECT_FALSE(editing());

    const int id = f->CurrentId();
    // The stored row must match the window's stored texts, and the new row becomes the grid's
    // current row.
    EXPECT_EQ(storedRow(w, id), texts(w.stored));
    if (w.orderField) {
      EXPECT_EQ(column(QString("Select ") + w.orderField + " From " + w.table +
                       " Where ID = " + QString::number(id)),
                QStringList{QString::number(maxOrder.toInt() + 1)});
    }
    // The new row is the grid's current row and shows in the editor.
    EXPECT_EQ(grid()->Cells(keyColumn(), grid()->Row()), QString::number(id));
    EXPECT_EQ(grid()->Cells(1, grid()->Row()), QString::fromUtf8(w.stored[0]));
  });
  EXPECT_EQ(rows(w), before + 1);
}

TEST_P(Dictionaries, ChangeRewritesTheSelectedRowKeepingItsKeyAndNumber) {
  const Window& w = GetParam();
  const int before = rows(w);
  withWindow(w, [&](TDictionaryForm* f) {
    // Selects grid row 4, and the editor must follow the selection.
    grid()->SelectCell(1, 4);
    const int id = grid()->Cells(keyColumn(), 4).toInt();
    EXPECT_EQ(f->CurrentId(), id);
    EXPECT_EQ(shown(w.fill[0].control), grid()->Cells(1, 4));
    // The row's order number is read before editing; the change must leave it as it was.
    const QString order = w.orderField ? column(QString("Select ") + w.orderField + " From " +
                                                w.table + " Where ID = " + QString::number(id))
                                             .value(0)
                                       : QString();
    click("cmdEdit");
    EXPECT_TRUE(editing());
    // The editor keeps the row's values; only the name is retyped.
    fill(w.fill[0].control, "Переименовано !");
    click("cmdOK");
    EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
    EXPECT_EQ(f->CurrentId(), id);
    EXPECT_EQ(column(QString("Select ") + w.nameSql + " From " + w.table +
                     " Where ID = " + QString::number(id)),
              QStringList{"Переименовано ."});
    if (w.orderField) {
      EXPECT_EQ(column(QString("Select ") + w.orderField + " From " + w.table +
                       " Where ID = " + QString::number(id)),
                QStringList{order});
    }
    EXPECT_EQ(grid()->Cells(1, grid()->Row()), "Переименовано .");
  });
  EXPECT_EQ(rows(w), before);
}

// OK is pressed before each required field is filled. Each press adds exactly one warning naming
// that field, keeps editing and focuses the field. Fields are filled in list order, so the warning
// always names the first field still missing. Once everything is filled, OK saves the row without
// any further box.
TEST_P(Dictionaries, RequiredFieldsAreCheckedInTheirOrder) {
  const Window& w = GetParam();
  const int before = rows(w);
  withWindow(w, [&](TDictionaryForm*) {
    click("cmdAdd");
    size_t expected = 0;
    for (const Fill& field : w.fill) {
      if (field.missing) {
        click("cmdOK");
        ASSERT_EQ(boxes.size(), expected + 1) << field.control;
        EXPECT_EQ(boxes.back().Text, QString::fromUtf8(field.missing));
        EXPECT_EQ(boxes.back().Caption, "Внимание!");
        EXPECT_EQ(boxes.back().Flags, MB_ICONWARNING);
        EXPECT_TRUE(editing());
        EXPECT_EQ(form->focusWidget(), get<QWidget>(field.control)) << field.control;
        ++expected;
      }
      fill(field.control, QString::fromUtf8(field.value));
    }
    EXPECT_EQ(rows(w), before);
    click("cmdOK");
    EXPECT_EQ(boxes.size(), expected) << boxTexts().join("|").toStdString();
    EXPECT_FALSE(editing());
  });
  EXPECT_EQ(rows(w), before + 1);
}

// With a duplicatePrefix, a repeated name is refused with one warning and nothing is saved.
// Without one, the row is saved and two rows carry the name.
TEST_P(Dictionaries, RepeatedNamesFollowTheWindowsRule) {
  const Window& w = GetParam();
  const int before = rows(w);
  const QString typed = QString::fromUtf8(w.duplicateOf);
  withWindow(w, [&](TDictionaryForm*) {
    click("cmdAdd");
    fillAll(w);
    fill(w.fill[0].control, typed);
    click("cmdOK");
    if (w.duplicatePrefix) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].Text, QString::fromUtf8(w.duplicatePrefix) + typed + " уже есть в базе.");
      EXPECT_EQ(boxes[0].Caption, "Внимание!");
      EXPECT_EQ(boxes[0].Flags, MB_ICONWARNING);
      EXPECT_TRUE(editing());
    } else {
      EXPECT_TRUE(boxes.empty()) << boxTexts().join("|").toStdString();
      EXPECT_FALSE(editing());
    }
  });
  if (w.duplicatePrefix) {
    EXPECT_EQ(rows(w), before);
  } else {
    EXPECT_EQ(rows(w), before + 1);
    EXPECT_EQ(rowsNamed(w, typed), 2);
  }
}

TEST_P(Dictionaries, ColumnMenusAndLayoutKeysUseTheWindowsSection) {
  const Window& w = GetParam();
  withWindow(w, [&](TDictionaryForm* f) {
    auto* menu = f->findChild<TPopupMenu*>("PMColShow");
    ASSERT_NE(menu, nullptr);
    for (size_t k = 0; k < w.titles.size(); ++k) {
      TMenuItem* item = menu->FindItem("r" + QString::number(k + 1));
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->Caption(), QString::fromUtf8(w.titles[k]));
      EXPECT_TRUE(item->Checked());
    }
    ASSERT_NE(menu->FindItem("N2"), nullptr);
    // Unchecking r1 hides the first titled column and writes false under the window's tag. N2
    // shows it again and writes true.
    menu->FindItem("r1")->Click();
    EXPECT_FALSE(TIniFile(iniFile()).ReadBool(w.tag, "r1", true));
    EXPECT_TRUE(grid()->IsHiddenColumn(titleColumn(QString::fromUtf8(w.titles[0]))));
    menu->FindItem("N2")->Click();
    EXPECT_TRUE(TIniFile(iniFile()).ReadBool(w.tag, "r1", false));
    EXPECT_EQ(grid()->Cells(1, 0), QString::fromUtf8(w.titles[0]));
    EXPECT_FALSE(grid()->IsHiddenColumn(1));
    if (!w.modal)
      f->Close();
  });
  // Runs the deferred deletes, so the closed window is gone and its form pointer is null.
  processDeletes();
  EXPECT_EQ(w.form(module), nullptr);
  // Without "SCALE" the defaults are scaled for the desktop's font.
  TIniFile settings(iniFile());
  // Without a "SCALE" value, the saved sizes are the window's defaults scaled for the desktop
  // font, read back under the keys as written.
  const float scale = korvel::DesktopScale();
  EXPECT_EQ(settings.ReadInteger(w.tag, "Width", 0), korvel::scaledDefault(w.width, scale));
  EXPECT_EQ(settings.ReadInteger(w.tag, "Heidht", 0), korvel::scaledDefault(w.height, scale));
  EXPECT_EQ(settings.ReadInteger(w.tag, "PanBottom_Heidht", 0),
            korvel::scaledDefault(w.panBottom, scale));
}

INSTANTIATE_TEST_SUITE_P(Windows, Dictionaries, ::testing::ValuesIn(dictionaryWindows()), testName);

// ---- state and choice columns ----

// A column holding a flag or an index, set in turn to 0, 1, NULL and 5 (a
// value no window writes); what the grid and the editor then show.
struct FlagColumn {
  const char* window;
  const char* sqlColumn;
  const char* title;
  const char* control;
  // Indexed like the values set in turn: 0, 1, NULL, 5.
  std::array<const char*, 4> cell;
  std::array<const char*, 4> editor;
  // Empty for combo boxes.
  std::array<const char*, 2> checkCaption; // unchecked, checked (check boxes only)
};

void PrintTo(const FlagColumn& c, std::ostream* out) {
  *out << c.window << "." << c.sqlColumn;
}

class FlagColumns : public DictionaryFixture, public ::testing::WithParamInterface<FlagColumn> {};

TEST_P(FlagColumns, ShowTheirTextsInTheGridAndTheEditor) {
  const FlagColumn& c = GetParam();
  const Window& w = dictionaryWindow(c.window);
  const QString firstId =
      column(QString("Select ID From ") + w.table + " Order By " + w.orderBy).value(0);
  const std::array<QVariant, 4> values = {0, 1, QVariant(), 5};
  withWindow(w, [&](TDictionaryForm* f) {
    for (size_t i = 0; i < values.size(); ++i) {
      // Writes the value straight into the window's first row, then RefreshForm reloads the window
      // before the grid cell in row 2 and the editor are read.
      db().Execute(QString("Update ") + w.table + " Set " + c.sqlColumn + " = ? Where ID = ?",
                   {values[i], firstId});
      f->RefreshForm();
      const QString value = values[i].isNull() ? "NULL" : values[i].toString();
      EXPECT_EQ(grid()->Cells(titleColumn(QString::fromUtf8(c.title)), 2),
                QString::fromUtf8(c.cell[i]))
          << value.toStdString();
      EXPECT_EQ(shown(c.control), QString::fromUtf8(c.editor[i])) << value.toStdString();
      // For a check box, the caption shown must match its checked state.
      if (auto* check = qobject_cast<QCheckBox*>(get<QWidget>(c.control))) {
        EXPECT_EQ(check->text(), QString::fromUtf8(c.checkCaption[check->isChecked() ? 1 : 0]));
      }
    }
  });
}

namespace {

// For places, only 1 reads as not active: NULL and 5 both show as active. For parties, NULL and 5
// show "Не определено".
constexpr std::array<const char*, 4> kPlaceStates = {"Активное", "Не активное", "Активное",
                                                     "Активное"};
constexpr std::array<const char*, 4> kPartyStates = {"Активен", "Скрыт", "Не определено",
                                                     "Не определено"};
// The editor's check state: NULL leaves the box unchecked, while 5 checks it like 1.
constexpr std::array<const char*, 4> kChecked = {"0", "1", "0", "1"};
constexpr std::array<const char*, 2> kYesNo = {"Нет", "Да"};

} // namespace

// For the choice columns, NULL and 5 leave the combo box empty. For OTNOSHENIE the grid still
// shows "Не определено", while for ZARUBEJ the grid is empty too.
INSTANTIATE_TEST_SUITE_P(
    Columns, FlagColumns,
    ::testing::Values(
        FlagColumn{"MestoBazVS", "SKRYT", "Состояние", "chkHide", kPlaceStates, kChecked, kYesNo},
        FlagColumn{"MestoBazVS",
                   "ZARUBEJ",
                   "Россия / Зарубеж",
                   "cboRaspoloj",
                   {"Россия", "За рубежом", "", ""},
                   {"Россия", "За рубежом", "", ""},
                   {}},
        FlagColumn{"MestoTO", "SKRYT", "Состояние", "chkHide", kPlaceStates, kChecked, kYesNo},
        FlagColumn{"SkladCompVS", "SKRYT", "Состояние", "chkHide", kPlaceStates, kChecked, kYesNo},
        FlagColumn{"Expluatant",
                   "SKRYT",
                   "Состояние",
                   "chkHide",
                   kPartyStates,
                   kChecked,
                   {"Скрыть эксплуатанта", "Скрыть эксплуатанта"}},
        FlagColumn{"Sobst",
                   "SKRYT",
                   "Состояние",
                   "chkHide",
                   kPartyStates,
                   kChecked,
                   {"Скрыть собственника в окнах движения в эксплуатации и планировании",
                    "Скрыть собственника в окнах движения в эксплуатации и планировании"}},
        FlagColumn{"Sobst",
                   "OTNOSHENIE",
                   "Отношение",
                   "cboTip",
                   {"Собственник", "Арендатор (Арендодатель)", "Не определено", "Не определено"},
                   {"Собственник", "Арендатор (Арендодатель)", "", ""},
                   {}}),
    [](const auto& info) { return std::string(info.param.window) + "_" + info.param.sqlColumn; });
