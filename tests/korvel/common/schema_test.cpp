// The windows read "Select *" results by position, so where each column of
// the schema stands is part of the format. Each table's bound positions,
// read from the database's own description of it; extend the table as
// tables arrive. A position named "" must exist whatever it is called.

#include "support/modulefixture.h"

#include <map>
#include <vector>

namespace {

struct Layout {
  const char* table;
  int columns;
  // Positions are zero-based. An empty column name only requires the position to exist, which the
  // column-count check already proves.
  std::map<int, const char*> bound; // position -> column
};

void PrintTo(const Layout& l, std::ostream* out) {
  *out << l.table;
}

// One entry per table. A position left out may hold any column: for example, TIP_MASLA has three
// columns but only positions 0 and 2 are bound.
const std::vector<Layout> kLayouts = {
    {"RASPOLOGENIA_ARZ", 4, {{0, "ID"}, {1, "MESTO"}, {2, "ID_MESTO"}, {3, ""}}},
    {"TIP_MASLA", 3, {{0, "ID"}, {2, "TIP_MASLA"}}},
    {"MESTO_USTANOVKI", 2, {{0, "ID"}, {1, "NAME_MESTO"}}},
    {"MESTA_PROVED_TO", 4, {{0, "ID"}, {1, "MESTO"}, {2, "ID_MESTO"}, {3, ""}}},
    {"RASPOLOGENIA_SKLADY", 4, {{0, "ID"}, {1, "MESTO"}, {2, "ID_MESTO"}, {3, ""}}},
    {"RASPOLOGENIA", 5, {{0, "ID"}, {1, "MESTO"}, {2, "ID_MESTO"}, {3, ""}, {4, ""}}},
    {"EXPLUATANTY", 4, {{0, "ID"}, {1, "NAME"}, {2, "ID_NAME"}, {3, ""}}},
    {"SOBSTVENNIKI", 5, {{0, "ID"}, {1, "NAME"}, {2, "ID_NAME"}, {3, ""}, {4, ""}}},
    {"KOR_DOP_OBOR", 4, {{0, "ID"}, {1, "NAME"}, {2, "CHERT_NOMER"}, {3, "ID_NAME"}}},
    {"LIZING", 2, {{0, "ID"}, {1, ""}}},
    {"KORVEL_SOBITIA", 5, {{0, "ID"}, {1, "ID_SOBITIE"}, {2, "NAME_SOBITIE"}, {3, ""}, {4, ""}}},
    {"OBSHIE",
     30,
     {{0, "ID"},
      {2, "EXPLUATANT"},
      {5, "IMIA_36"},
      {6, "ADRES_36"},
      {7, "IMIA_DVIGATEL_37"},
      {8, "ADRES_37"},
      {10, "IMIA_REDUCTOR_37"},
      {16, "EMAIL_36GA"},
      {24, ""},
      {28, ""},
      {29, ""}}},
    {"SOK", 5, {{0, "ID"}, {1, "NAME"}, {2, ""}, {3, ""}, {4, ""}}},
    {"TIPOVYE_DANNYE_VS",
     19,
     {{0, "ID"},
      {1, "TIP_VS"},
      {2, "KOD_VS"},
      {5, "KOL_VO_VSU"},
      {6, "KOL_VO_LOPAST_NES"},
      {7, "KOL_VO_LOPAST_HVOST"},
      {8, "KOL_VO_LOPAST_VOZD"},
      {17, "PTO_DVIG_SEPAR"},
      {18, "PTO_PLAN_OT_PRED_NAR"}}},
    {"KOR_PROG_TO",
     7,
     {{0, "ID"}, {1, "TIP_VS"}, {2, "PLANER_DVIGATEL"}, {3, ""}, {4, ""}, {5, ""}, {6, ""}}},
    {"KORDVIG",
     27,
     {{0, "ID"},
      {1, "TIP_VS"},
      {2, "NAZVANIE_DVIGATELIA"},
      {3, "DO_1_REM_CHAS"},
      {4, "DO_1_REM_LET"},
      {5, "MEGREM_CHAS"},
      {6, "MEGREM_LET"},
      {7, "NAZN_CHAS"},
      {8, "NAZN_LET"},
      {9, ""},
      {13, ""},
      {14, "MASLO_CHAS"},
      {15, "MASLO_LET"},
      {16, "PRODL_MEGREM_CHAS"},
      {17, "PRODL_MEGREM_LET"},
      {18, "ETAP_RESURS"},
      {19, "ETAP_SROK_MIN"},
      {20, "ETAP_SROK_MAX"},
      {21, "DO_1_REM_CIKL"},
      {22, "MEGREM_CIKL"},
      {23, "NAZN_CIKL"},
      {24, "DO_1_REM_ZAPUSK"},
      {25, "MEGREM_ZAPUSK"},
      {26, "NAZN_ZAPUSK"}}},
    {"KORVSU",
     31,
     {{0, "ID"},
      {1, "TIP_VS"},
      {2, "NAZVANIE"},
      {3, "NAZN_ZAPUSK"},
      {4, "MEGREM_ZAPUSK"},
      {5, "NAZN_OTBOR"},
      {6, "MEGREM_OTBOR"},
      {7, "NAZN_GENER"},
      {8, "MEGREM_GENER"},
      {9, "MEGREM_OBSH_CHAS"},
      {10, "MEGREM_OBSH_LET"},
      {11, ""},
      {15, ""},
      {16, "NAZN_OBSH_CHAS"},
      {17, "MASLO_LET"},
      {18, "NAZN_OBSH_LET"},
      {19, "MASLO_CHAS"},
      {20, "NAZN_CIKL"},
      {21, "MEGREM_CIKL"},
      {22, "DO_1_REM_ZAPUSK"},
      {23, "DO_1_REM_OTBOR"},
      {24, "DO_1_REM_GENER"},
      {25, "DO_1_REM_OBSH_CHAS"},
      {26, "DO_1_REM_OBSH_LET"},
      {27, "DO_1_REM_CIKL"},
      {28, "DO_1_REM_SUMM_CHAS"},
      {29, "MEGREM_SUMM_CHAS"},
      {30, "NAZN_SUMM_CHAS"}}},
    {"KORREDUCTOR",
     21,
     {{0, "ID"},
      {1, "TIP_VS"},
      {2, "NAZVANIE_REDUCTORA"},
      {3, "DO_1_REM_CHAS"},
      {4, "DO_1_REM_LET"},
      {5, "MEGREM_CHAS"},
      {6, "MEGREM_LET"},
      {7, "NAZN_CHAS"},
      {8, "NAZN_LET"},
      {9, ""},
      {13, ""},
      {14, "MASLO_CHAS"},
      {15, "MASLO_LET"},
      {16, "PRODL_MEGREM_CHAS"},
      {17, "PRODL_MEGREM_LET"},
      {18, "ETAP_RESURS"},
      {19, "ETAP_SROK_MIN"},
      {20, "ETAP_SROK_MAX"}}},
    {"KORPLANER",
     32,
     {{0, "ID"},
      {1, "TIP_VS"},
      {2, "DO_1_REM_CHAS"},
      {3, "DO_1_REM_LET"},
      {4, "MEGREM_CHAS"},
      {5, "MEGREM_LET"},
      {6, "NAZN_CHAS"},
      {7, "NAZN_LET"},
      {8, "PRODL_MEGREM_1_OT"},
      {9, "PRODL_MEGREM_1_DO"},
      {10, "ETAP_MEGREM_1_OT"},
      {11, "ETAP_MEGREM_1_DO"},
      {12, "PRODL_MEGREM_2_OT"},
      {13, "PRODL_MEGREM_2_DO"},
      {14, "ETAP_MEGREM_2_OT"},
      {15, "ETAP_MEGREM_2_DO"},
      {16, "PRODL_MEGREM_SROK_OT"},
      {17, "PRODL_MEGREM_SROK_DO"},
      {18, "ETAP_MEGREM_SROK_OT"},
      {19, "ETAP_MEGREM_SROK_DO"},
      {20, "PRODL_NAZN_OT"},
      {21, "PRODL_NAZN_DO"},
      {22, "ETAP_NAZN_KR_CHAS"},
      {23, "ETAP_NAZN_KR_LET"},
      {24, "ETAP_NAZN_EXP_CHAS"},
      {25, "MAX_PRODL_NAZN_EXP_CHAS"},
      {26, "ETAP_NAZN_EXP_LET_OT"},
      {27, "ETAP_NAZN_EXP_LET_DO"},
      {28, "MAX_PRODL_NAZN_EXP_LET"},
      {29, "DO_1_REM_POSADOK"},
      {30, "MEGREM_POSADOK"},
      {31, "NAZN_POSADOK"}}},
    {"KORAGREGAT",
     34,
     {{0, "ID"},
      {1, "TIP_VS"},
      {2, "CHERT_NOMER"},
      {3, "PRINADLEGNOST"},
      {4, "EDINICY_IZMERENIA"},
      {5, "UCHET_MASLA"},
      {6, "KOL_VO"},
      {7, "RESURS_DO_1_REM"},
      {8, "SROK_DO_1_REM"},
      {9, "RESURS_MEGREM"},
      {10, "SROK_MEGREM"},
      {11, "RESURS_NAZN"},
      {12, "SROK_NAZN"},
      {13, "TIP_OBORUDOVANIA"},
      {14, "NAZVANIE"},
      {15, "MESTA_USTANOVKI"},
      {16, "PRIZNAK"},
      {17, "SYSTEMA"},
      {18, "TIP_PRODLENIA"},
      {19, "INDIVID_UCHET"},
      {20, "ID_NAME"},
      {21, "PRODL_MEGREM_RESURS"},
      {22, "PRODL_MEGREM_SROK"},
      {23, "STUPEN_MEGREM_RESURS"},
      {24, "STUPEN_MEGREM_SROK_MIN"},
      {25, "STUPEN_MEGREM_SROK_MAX"},
      {26, "PRODL_NAZN_RESURS"},
      {27, "PRODL_NAZN_SROK"},
      {28, "STUPEN_NAZN_RESURS"},
      {29, "STUPEN_NAZN_SROK_MIN"},
      {30, "STUPEN_NAZN_SROK_MAX"},
      {31, "NA_VSE_TIPY"},
      {32, "MASLA"},
      {33, "PRIMECHANIE"}}},
    // Installed units: selected by type and entry number, named in the
    // push's question, their lives at the positions the push writes.
    {"AGREGAT",
     45,
     {{0, "ID"},
      {1, "TIP_VS"},
      {2, "ID_NAME"},
      {3, "BORT_NOMER"},
      {4, "ZAV_NOMER"},
      {7, "MESTO_USTANOVKI"},
      {8, "DATA_USTANOVKI"},
      {12, "RESURS_NAZN"},
      {13, "SROK_NAZN"},
      {14, "RESURS_MEGREM"},
      {15, "SROK_MEGREM"},
      {43, "RESURS_DO_1_REM"},
      {44, "SROK_DO_1_REM"}}},
};

} // namespace

class SchemaPositions : public ModuleTest, public ::testing::WithParamInterface<Layout> {
protected:
  // Runs against a database made from the empty template.
  korvel::test::Template DatabaseTemplate() const override { return korvel::test::Template::Empty; }
};

TEST_P(SchemaPositions, EveryBoundColumnStandsAtItsPosition) {
  const Layout& l = GetParam();
  TADODataSet ds;
  ds.SetConnection(&db());
  // RDB$FIELD_NAME is a padded fixed-width field, so it is trimmed. Sorting by RDB$FIELD_POSITION
  // makes each name's index in the list its position. The table name is bound as given, in upper
  // case.
  ds.Open("Select Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = ? "
          "Order By RDB$FIELD_POSITION",
          {QString::fromLatin1(l.table)});
  QStringList columns;
  for (ds.First(); !ds.Eof(); ds.Next())
    columns << ds.Fields(0).AsString();
  // This is an ASSERT so that a wrong width stops the test before columns[position] is read. For
  // each layout shown, every bound position is below its column count.
  ASSERT_EQ(columns.size(), l.columns) << columns.join(", ").toStdString();
  for (const auto& [position, name] : l.bound) {
    // An empty name is skipped, since the count check already covers it.
    if (*name) {
      EXPECT_EQ(columns[position], QString::fromLatin1(name)) << "position " << position;
    }
  }
}

// Test names are the table names.
INSTANTIATE_TEST_SUITE_P(Tables, SchemaPositions, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.table); });
