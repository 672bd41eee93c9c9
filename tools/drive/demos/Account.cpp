// Sign-in, home, shops, staff and settings.

#include "tools/drive/Demo.h"

namespace demo {
namespace {

const Area account{
    {DEMO_SCREEN(LoginLayer)},
    {DEMO_SCREEN(HomeLayer)},
};

}  // namespace
}  // namespace demo
