// Sheets of the widgets and cells that the areas share.

#include "tools/drive/Demo.h"

namespace demo {
namespace {

const Area widgets{};

}  // namespace
}  // namespace demo
