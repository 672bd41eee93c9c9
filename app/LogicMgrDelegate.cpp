// The part of LogicMgr that brings the API client's reports to the main thread and reacts to the server's codes.

#include "api/ZR.h"
#include "api/ZRAction.h"
#include "api/ZRCallbacks.h"
#include "api/ZRData.h"
#include "app/JavaMgr.h"
#include "app/LogicMgr.h"
#include "app/ScreenHost.h"
#include "app/Text.h"
#include "platform/engine/Stage.h"

using engine::Stage;

namespace {

constexpr int noticeCode = 1103;
constexpr int alertCode = 16008;
/// The forms show this one under their account field.
constexpr int accountFieldCode = 1201;
constexpr auto noAction = static_cast<ZRAction>(-1);

}  // namespace

bool LogicMgr::endsSession(int code) {
    for (int ending : {1101, 1102, 1104, 1105, 1108, 11006, 11007}) {
        if (code == ending) return true;
    }
    return false;
}

void LogicMgr::sendRequestCallback(ZRAction action, zr::ZRRef* requester) {
    const Text::Id text = action == ZRAction_student_bind_code ? Text::sendingCode : Text::loading;
    Stage::get().post([this, text, requester] { showLoading(true, text, requester); });
}

void LogicMgr::receiveResponseCallback(ZRAction, ZRCode code, zr::ZRRef* requester) {
    Stage::get().post([this, requester] { showLoading(false, Text::loading, requester); });
    if (code == ZRCode_failed) zrFilterCallback(noAction, ZRError_networkFailure, tr(Text::networkFailure));
}

void LogicMgr::zrFilterCallback(ZRAction action, ZRError error, const std::string& msg) {
    Stage::get().post([this, action, error, msg] { autoFilter(action, error, msg); });
}

void LogicMgr::zrResponseCallback(ZRCallbacks::Id callback, ZRAction action, ZRError error, const std::string& msg,
                                  const json::Shared& data) {
    Stage::get().post([=] { ZRCallbacks::run(callback, action, error, msg, data); });
}

void LogicMgr::zrDropCallback(ZRCallbacks::Id callback) {
    Stage::get().post([callback] { ZRCallbacks::drop(callback); });
}

void LogicMgr::showLoading(bool show, int textId, zr::ZRRef* requester) {
    // It may have been freed while the task was queued.
    if (!ZRData::getInstance()->hasZRRef(requester)) return;

    if (show) {
        screenHost().showLayerLoading(requester, tr(static_cast<Text::Id>(textId)));
    } else {
        screenHost().hideLayerLoading(requester);
    }
}

void LogicMgr::autoFilter(ZRAction action, ZRError error, const std::string& msg) {
    // A batch that the server refuses is sent again; the end of its attempt tells the coach once.
    if (action == ZRAction_upload_course_hr && !endsSession(error)) return;
    showServerCode(error, msg);
}

void LogicMgr::showServerCode(int code, const std::string& msg) {
    if (code == ZRError_success || code == accountFieldCode) return;
    if (code == noticeCode) {
        if (ZR::getInstance()->isLogin()) JavaMgr::sendMessageFromNative(FromNativeAction_autoFilterNotice, 1);
    } else if (code == alertCode) {
        showAlertMsg(msg);
    } else if (endsSession(code)) {
        screenHost().addTips(msg, true, false);
        onSessionEnded();
    } else {
        screenHost().addTips(msg, false, false);
    }
}
