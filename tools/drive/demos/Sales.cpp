// Products, orders and reports.

#include "tools/drive/Demo.h"

namespace demo {
namespace {

const Area sales{};

}  // namespace
}  // namespace demo
