// Members.

#include "tools/drive/Demo.h"

namespace demo {
namespace {

const Area members{
    {DEMO_SCREEN(HistoryInfoPop)},
};

}  // namespace
}  // namespace demo
