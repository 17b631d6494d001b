// The MSM constant tables are constexpr in MsmTables.h and MsmDefaultTable.h;
// this file checks, once per build, that they hold together.
#include "msm/MsmTables.h"
#include "msm/MsmDefaultTable.h"

namespace msm {

static_assert(MsmDefaultTable[0].Id == 1 && MsmDefaultTable[0].Value == 4 && MsmDefaultTable[0].Type == kMsmValue8Bit);
static_assert(MsmDefaultTable[2].Id == 3 && MsmDefaultTable[2].Value == 15000 &&
              MsmDefaultTable[2].Type == kMsmValue32Bit);

}  // namespace msm
