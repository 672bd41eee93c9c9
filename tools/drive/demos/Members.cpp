// Members.

#include "tools/drive/Demo.h"

namespace demo {
namespace {

const Area members{};

}  // namespace
}  // namespace demo
