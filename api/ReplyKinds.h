#pragma once

#include "api/ZRAction.h"
#include "base/net/ReplyLimits.h"

/// What a reply to each action may hold: a studio's member, staff and order lists may be as large as the studio, other
/// lists and reports far less, and a record or an acknowledgement less still. A request may narrow it by its members.
const replies::Limits& replyLimitsOf(ZRAction action);
