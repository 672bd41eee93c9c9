#pragma once

#include "model/People.h"

// The ways to the signed-in user's own pages.

void openOwnProfile(UserTypeList type);
void openAccountSecurity();
