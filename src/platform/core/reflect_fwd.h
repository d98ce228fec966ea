#pragma once
// What a header needs to declare a described component without the reflection machinery:
// Behaviour, Ref<T>, the maths types, and TypeInfo declared. The Describe body then lives in
// the .cpp, which includes platform/core/reflect.h; touching reflect.h rebuilds only those.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace tf {

template <class T>
class TypeInfo;

}  // namespace tf
