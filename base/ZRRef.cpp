#include "base/ZRRef.h"

namespace zr {

void ZRRef::retain() {
    ++references_;
}

void ZRRef::release() {
    if (--references_ == 0) delete this;
}

}  // namespace zr
