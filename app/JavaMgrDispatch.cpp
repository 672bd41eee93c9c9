// The messages from Java to the library.

#include "api/ZR.h"
#include "app/JavaMgr.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/ScreenHost.h"
#include "base/Numbers.h"
#include "base/StringUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Boundary.h"
#include "platform/engine/Format.h"
#include "platform/engine/Stage.h"

namespace {

using zr::leadingInteger;

// The API client is set up first, because `initMgr` registers the delegate with it and
// `checkLoginBindStatus` asks it whether somebody is signed in. `initMgr` in turn resets the
// shared state and fills the module table before the last call opens the first screen.
void start() {
    ZR::getInstance()->initSDK();
    logic().initMgr();
    logic().checkLoginBindStatus();
}

// The native screens are asked first. Java hears of the key only when they did not use it, in a
// message with code 0 and no parameters.
void pressBackKey() {
    if (!screenHost().pressBackKey()) JavaMgr::sendMessageFromNative(FromNativeAction_backKeyUnhandled);
}

/// The picker has closed whatever it answers, so the frame loop starts even when there is nothing to post.
void closePicker(const std::string& msgName, const engine::Payload& choice) {
    engine::Application::current()->willEnterShortForeground();
    if (!msgName.empty() && choice) engine::post(msgName, choice);
}

// The answer {"msgName": "pickPlan", "select1": 3} posts "pickPlan" with "3". When "select1" is
// not an integer, nothing is posted and the picker just closes.
void answerWithPosition(const std::string& data) {
    const json::Document answer(data);
    const json::View position = answer["select1"];
    closePicker(answer["msgName"].asString(), position.isInt() ? engine::Payload(position.text()) : std::nullopt);
}

// The pickers differ only in the member that holds their text, "time" or "date". A member that is
// not a string counts as no choice.
void answerWithText(const std::string& data, const char* member) {
    const json::Document answer(data);
    const json::View text = answer[member];
    closePicker(answer["msgName"].asString(), text.isString() ? engine::Payload(text.asString()) : std::nullopt);
}

}  // namespace

// An action without a case is ignored. Only the photo answer uses `code`, where it is the photo's
// id; the other cases take what they need from `data`.
void JavaMgr::sendMessageToNative(int action, int code, const std::string& data) {
    switch (action) {
        case ToNativeAction_start: return start();
        case ToNativeAction_enterBackground: return engine::Application::current()->didEnterBackground();
        case ToNativeAction_enterForeground: return logic().applicationEnterForeground(data);
        case ToNativeAction_backKey: return pressBackKey();
        // `onLogout` gives a bool, which a void function cannot return, hence the separate
        // `return`.
        case ToNativeAction_logout: logic().onLogout(); return;

        case ToNativeAction_listPickerResult: return answerWithPosition(data);
        case ToNativeAction_multListPickerResult: return answerWithText(data, "time");
        case ToNativeAction_birthPickerResult: return answerWithText(data, "date");
        // Here `data` is the payload itself and not JSON with a "msgName", so the notification's
        // name is fixed. The gender below works the same way, but is reduced to its leading
        // integer first.
        case ToNativeAction_addressPickerResult: return closePicker(notice::updateAddress, data);
        case ToNativeAction_genderPickerResult:
            return closePicker(notice::updateGender, std::to_string(leadingInteger(data)));

        case ToNativeAction_deviceList: return logic().parseReceiveDeviceData(data);
        case ToNativeAction_bluetoothStatus: return logic().setBluetoothStatus(leadingInteger(data));
        case ToNativeAction_heartRate: return logic().setHeartRate(leadingInteger(data));
        case ToNativeAction_showBLSettingDialog: return logic().showBLSettingDialog();
        case ToNativeAction_deviceConnected: return logic().parseReceiveDeviceConnected(data);

        case ToNativeAction_uploadAvatar: return logic().uploadAvator(data);
        case ToNativeAction_photoPath: return logic().callbackPhotoPath(code, data);
    }
}

/// Java calls this on any of its threads.
extern "C" JNIEXPORT void JNICALL Java_com_adapter_JavaBridge_sendMessageToNative(JNIEnv* env, jclass, jint action,
                                                                                  jint code, jstring data) {
    engine::atBoundary("A message from Java is dropped", [&] {
        // The text is copied out before anything is queued: `data` is a local reference, valid
        // only on this thread and until this call returns to Java.
        std::string text = zr::StringUtils::getStringUTFCharsJNI(env, data);
        // Java sees the exception once this returns.
        if (env->ExceptionCheck()) {
            engine::log("A message from Java is dropped: its text cannot be read");
            return;
        }
        // Everything is captured by value, because this call may have returned long before the
        // main thread runs the lambda.
        engine::Stage::get().post(
            [action, code, text = std::move(text)] { JavaMgr::sendMessageToNative(action, code, text); });
    });
}
