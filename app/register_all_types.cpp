#include "register_all_types.h"

#include "platform/core/reflect.h"
#include "platform/curves/bezier_curve.h"

namespace tf {

void RegisterAllTypes() {
    RegisterCoreTypes();
    RegisterCurveTypes();
}

}  // namespace tf
