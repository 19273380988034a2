#pragma once

#include "data/TdmAnexoII.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"

namespace zep {

// The data modules of a run, created once in the program's order (the core module first: the annex modules
// share its connection and working context) and passed by reference to every screen that needs them.
struct Modulos {
    TdmZEP dm;
    TdmAnexoIII anexoIII{dm};
    TdmAnexoIV anexoIV{dm};
    TdmAnexoIIA anexoIIA{dm};
    TdmAnexoII anexoII{dm};
};

} // namespace zep
