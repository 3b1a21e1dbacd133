/*
 * Defines the frmKorDvigatel book as a TTypeBookForm whose tables, SQL, captions and widget names
 * all come from the MajorAssemblyDef passed to it.
 */
#include "kordvigatel.h"

#include "majorassembly.h"

namespace korvel {

// The select takes one parameter, compared with Tip_VS, and lists rows by ID. The table is named
// in uppercase while the select uses mixed case, which Firebird treats as the same unquoted name.
TfrmKorDvigatel::TfrmKorDvigatel(TApplication* application)
    : TTypeBookForm(application,
                    MajorAssemblyDef({.tag = "frmKorDvigatel",
                                      .table = "KORDVIG",
                                      .selectSql = "SELECT * FROM KorDvig WHERE Tip_VS = ? "
                                                   "ORDER BY ID;",
                                      .generator = "GEN_KORDVIG_ID",
                                      .caption = "Корвелные данные двигателей",
                                      .headerText = "Корвелные данные двигателей",
                                      .gridName = "GridDvigatel",
                                      .datasetName = "ADODSKorDvigatel",
                                      .nameGroupTitle = "Двигатель",
                                      .nameCaption = "Наименование:"})) {}

TfrmKorDvigatel::~TfrmKorDvigatel() = default;

} // namespace korvel
