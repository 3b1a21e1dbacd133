/*
 * Builds the main gearbox book entirely from MajorAssemblyDef, which turns the settings below into
 * a full TTypeBookForm definition. This gearbox sets counters off and requires all hour lives.
 */
#include "korreductor.h"

#include "majorassembly.h"

namespace korvel {

TfrmKorReductor::TfrmKorReductor(TApplication* application)
    : TTypeBookForm(application,
                    MajorAssemblyDef({.tag = "frmKorReductor",
                                      .table = "KORREDUCTOR",
                                      .selectSql = "SELECT * FROM KORREDUCTOR WHERE Tip_VS = ? "
                                                   "ORDER BY ID;",
                                      .generator = "GEN_KORREDUCTOR_ID",
                                      .caption = "Корвелные данные главных редукторов",
                                      .headerText = "Корвелные данные редукторов",
                                      .gridName = "GridReductor",
                                      .datasetName = "ADODSKorReductor",
                                      .nameGroupTitle = "Главный редуктор",
                                      .nameCaption = "Чертежный номер:",
                                      .counters = false,
                                      .allHoursRequired = true})) {}

TfrmKorReductor::~TfrmKorReductor() = default;

} // namespace korvel
