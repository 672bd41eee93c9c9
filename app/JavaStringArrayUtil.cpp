/*
 * Flattens the parameters of a call into one Java String array of alternating keys and values, the
 * form in which the bridge's methods take them. `toText` supplies the text of each value, and the
 * builder releases its helper references so that only the array reaches the caller.
 */
#include "app/JavaStringArrayUtil.h"

#include "base/StringUtils.h"

jobjectArray JavaStringArrayUtil::jobjectArrayFromDictionary(JNIEnv* env, const JavaParams& params) {
    if (params.empty()) return nullptr;

    // Each call may raise a Java exception, after which no other call is allowed.
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass || env->ExceptionCheck()) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(2 * params.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!array || env->ExceptionCheck()) return nullptr;

    jsize index = 0;
    for (const auto& [key, value] : params) {
        for (const std::string& text : {key, toText(value)}) {
            jstring element = zr::StringUtils::newStringUTFJNI(env, text);
            if (!element || env->ExceptionCheck()) {
                // `DeleteLocalRef` is one of the few JNI functions that may be called while an
                // exception is pending.
                env->DeleteLocalRef(array);
                return nullptr;
            }
            env->SetObjectArrayElement(array, index++, element);
            // The array now keeps the element alive. Without this, the local references would grow
            // with the parameters, while `callBridge` reserves room for only 8.
            env->DeleteLocalRef(element);
            if (env->ExceptionCheck()) {
                env->DeleteLocalRef(array);
                return nullptr;
            }
        }
    }
    return array;
}

std::string JavaStringArrayUtil::toText(const zr::Value& value) {
    using Type = zr::Value::Type;
    switch (value.getType()) {
        case Type::String:
        case Type::Integer: return value.asString();
        case Type::Map:
        case Type::IntKeyMap: return "Dictionary";
        case Type::Vector: return "Array";
        default: return "Unknown Object";
    }
}
