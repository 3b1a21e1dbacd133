/*
 * Configures the shared periodic-maintenance forms window for engines. It sets its own table
 * PTO_FORMY_DVIG, its captions, both flags cleared and column 6 as the column where the cycle
 * columns begin.
 */
#include "korformptodvig.h"

namespace korvel {

TfrmKorFormPTODvig::TfrmKorFormPTODvig(TApplication* application)
    : TPtoFormsForm(application, {.tag = "frmKorFormPTODvig",
                                  .table = "PTO_FORMY_DVIG",
                                  .kind = " (двигатель)",
                                  .barTitle = "Перечени форм периодического ТО (двигатель)",
                                  .firstForm = false,
                                  .typeFlag = false,
                                  .firstCycleColumn = 6}) {}

TfrmKorFormPTODvig::~TfrmKorFormPTODvig() = default;

} // namespace korvel
