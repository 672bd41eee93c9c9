// Courses, training plans and the live class.

#include "tools/drive/Demo.h"

namespace demo {
namespace {

const Area courses{};

}  // namespace
}  // namespace demo
