#pragma once
// The report engine the unit catalogues print through, when the platform
// layer has it; without it the host offers no catalogue.

#if __has_include("report/frxreport.h")
#include "db/adodataset.h" // the engine's header works on a complete dataset type
#include "report/frxreport.h"
#define KORVEL_HOST_REPORTS 1
#else
#define KORVEL_HOST_REPORTS 0
#endif
