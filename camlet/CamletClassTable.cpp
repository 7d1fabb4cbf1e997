// The class table of Camlet: one row per class id, ascending. The module object, the framework's services
// and module capabilities that Camlet shares unchanged with CamletB, and Camlet's own device control.
// Camlet's other classes join as they are built (its module name, its sources and property capabilities).
#include "camlet/devicecontrol/COvRM5DeviceControl.h"
#include "framework/factory/ClassTable.h"
#include "framework/module/COvObjectModule.h"
#include "framework/registry/COvErrorFacade.h"
#include "framework/registry/COvMainObjectMediator.h"
#include "framework/registry/COvObjectMediator.h"
#include "framework/registry/COvUIRequestMediator.h"
#include "framework/syscaps/COvCapAsyncRate.h"
#include "framework/syscaps/COvCapChildren.h"
#include "framework/syscaps/COvCapEventProc.h"
#include "framework/syscaps/COvCapIsAlive.h"
#include "framework/syscaps/COvCapModuleValues.h"
#include "framework/syscaps/COvCapUIRequestProc.h"
#include "framework/text/ResourceManager.h"

namespace ov {
namespace {

constexpr ClassRow kRows[] = {
    // Objects of the tree.
    {0x1100, &Construct<COvObjectModule>},
    // Standard capabilities of the module object.
    {0x5003, &Construct<COvCapEventProc>},
    {0x5005, &Construct<COvCapUIRequestProc>},
    {0x5006, &Construct<COvCapIsAlive>},
    {0x5007, &Construct<COvCapChildren>},
    {0x5101, &Construct<COvCapModuleAsyncRate>},
    {0x5135, &Construct<COvCapModuleType>},
    {0x5139, &Construct<COvCapVersion>},
    // Framework objects.
    {0x8003, &Construct<COvResourceManager>},
    {0x8200, &Construct<COvUIRequestMediator>},
    {0x8201, &Construct<COvErrorFacade>},
    {0x8202, &Construct<COvObjectMediator>},
    {0x82FF, &Construct<COvMainObjectMediator>},
    {0x8302, &camlet::CreateDeviceControl},
};
static_assert(IsStrictlyAscending(kRows), "class rows must be ascending, each id once");

}  // namespace

std::span<const ClassRow> ModuleClassRows() { return kRows; }

}  // namespace ov
