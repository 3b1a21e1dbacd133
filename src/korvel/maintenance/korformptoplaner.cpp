/*
 * Configures the shared periodic-maintenance forms window for the airframe. It sets table
 * PTO_FORMY, its captions, both flags set and column 7 as the column where the cycle columns
 * begin.
 */
#include "korformptoplaner.h"

namespace korvel {

TfrmKorFormPTOPlaner::TfrmKorFormPTOPlaner(TApplication* application)
    : TPtoFormsForm(application, {.tag = "frmKorFormPTOPlaner",
                                  .table = "PTO_FORMY",
                                  .kind = " (планер)",
                                  .barTitle = "Перечени форм периодического ТО (планер)",
                                  .firstForm = true,
                                  .typeFlag = true,
                                  .firstCycleColumn = 7}) {}

TfrmKorFormPTOPlaner::~TfrmKorFormPTOPlaner() = default;

} // namespace korvel
