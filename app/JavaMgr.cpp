// The calls from the library to Java.

#include "app/JavaMgr.h"

#include "base/JniZRHelper.h"

using zr::JniZRHelper;

namespace {

constexpr char bridgeClass[] = "com/adapter/JavaBridge";
constexpr char paramsToText[] = "([Ljava/lang/String;)Ljava/lang/String;";

/// Runs `call(env, class, method)` on a static method of the bridge. A missing method or an exception gives Result{}.
template <class Result, class Call>
Result callBridge(const char* name, const char* signature, Call call) {
    // The main thread never returns to Java, which would free the local references.
    constexpr jint localReferences = 8;
    JNIEnv* env = JniZRHelper::getEnv();
    if (!env || env->PushLocalFrame(localReferences) != JNI_OK) return {};

    // Not through the helper's class loader, which Java hands over only in answer to the launch message.
    jclass bridge = env->FindClass(bridgeClass);
    jmethodID method = bridge ? env->GetStaticMethodID(bridge, name, signature) : nullptr;
    Result result = method ? call(env, bridge, method) : Result{};
    if (JniZRHelper::clearException(env)) result = {};
    env->PopLocalFrame(nullptr);
    return result;
}

std::string callForText(const char* name, const JavaParams& params) {
    return callBridge<std::string>(name, paramsToText, [&](JNIEnv* env, jclass bridge, jmethodID method) {
        jobjectArray pairs = JavaStringArrayUtil::jobjectArrayFromDictionary(env, params);
        if (env->ExceptionCheck()) return std::string();
        jobject text = env->CallStaticObjectMethod(bridge, method, pairs);
        return env->ExceptionCheck() ? std::string() : JniZRHelper::jstring2string(static_cast<jstring>(text));
    });
}

}  // namespace

bool JavaMgr::sendMessageFromNative(int action, int code, const JavaParams& params) {
    const auto send = [&](JNIEnv* env, jclass bridge, jmethodID method) {
        jobjectArray pairs = JavaStringArrayUtil::jobjectArrayFromDictionary(env, params);
        // The message is not sent with parameters that it does not have.
        if (env->ExceptionCheck()) return false;
        return env->CallStaticBooleanMethod(bridge, method, action, code, pairs) != JNI_FALSE;
    };
    return callBridge<bool>("sendMessageFromNative", "(II[Ljava/lang/String;)Z", send);
}

void JavaMgr::sendMessage(int action, int code, int requestAction, int requestCode, const std::string& msg,
                          const std::string& data) {
    sendMessageFromNative(action, code,
                          {{"action", requestAction}, {"code", requestCode}, {"msg", msg}, {"data", data}});
}

std::string JavaMgr::generateQRCode(const JavaParams& params) {
    return callForText("generateQRCode", params);
}

std::string JavaMgr::sortUserList(const JavaParams& params) {
    return callForText("sortUserList", params);
}

int JavaMgr::getSystemTimeStamp() {
    return callBridge<int>("getSystemTimeStamp", "()I", [](JNIEnv* env, jclass bridge, jmethodID method) {
        return env->CallStaticIntMethod(bridge, method);
    });
}

std::string JavaMgr::getAppVersion() {
    return JniZRHelper::callStaticStringMethod(bridgeClass, "getAppVersion");
}

bool JavaMgr::isTraditionalChinese() {
    return callBridge<bool>("isTraditionalChinese", "()Z", [](JNIEnv* env, jclass bridge, jmethodID method) {
        return env->CallStaticBooleanMethod(bridge, method) != JNI_FALSE;
    });
}
