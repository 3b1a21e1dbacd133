#pragma once
// The report engine the unit catalogues print through.

#include "db/adodataset.h" // the engine's header works on a complete dataset type
#include "report/frxreport.h"
