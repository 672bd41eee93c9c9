#pragma once

// The plain types that the screens and the API client exchange.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Json.h"

namespace zr {
class ZRRef;
}

// Only declared, so that a new number rebuilds the few files that name one (they include `api/ZRAction.h`) and not
// every screen.
enum ZRAction : int;

/// The "code" of a reply, which may be any number, or one of the client's own failures.
enum ZRError : int {
    ZRError_networkFailure = -1,
    ZRError_success = 0,
    ZRError_shopListNetworkFailure = 102400,
};

/// What the network thread makes of a successful reply's "data" before the main thread hears of the reply, so that
/// the main thread only takes in a studio's list, read and sorted. It runs on that thread, and may be copied and
/// destroyed there: it holds no node, no screen and nothing else of the main thread's.
using ReplyReader = std::function<std::shared_ptr<void>(json::View data)>;

/// What a caller of the API gets back, on the main thread. `data` is the reply's "data", parsed on the network thread,
/// with what `reader`, where there is one, read from it there.
class ApiCompletionCallback
    : public std::function<void(ZRAction action, ZRError error, const std::string& msg, const json::Shared& data)> {
public:
    using function::function;

    ReplyReader reader;
};

/// How an exchange with the server ended.
enum ZRCode : int {
    ZRCode_received = 0,
    /// No answer, or an HTTP status outside 200 to 299.
    ZRCode_failed = 1,
};

/// Whom a list, a binding or an unbinding is about.
enum RoleType : int {
    RoleType_student = 1,
    RoleType_staff = 2,
    /// The members of one coach.
    RoleType_coachStudent = 3,
};

/// What an SMS code is for.
enum SMSType : int {
    SMSType_resetPassword = 2,
    SMSType_bindStudent = 3,
    SMSType_bindStaff = 4,
};

enum NoticeType : int {
    NoticeType_general = 0,
};

/// Rows of numbers written as texts, as the plan editors keep them.
using TextRows = std::vector<std::vector<std::string>>;
