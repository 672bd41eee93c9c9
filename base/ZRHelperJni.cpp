#include "base/ZRHelperJni.h"

#include "base/JniZRHelper.h"
#include "base/ZRFileUtils-android.h"
#include "platform/android/Assets.h"
#include "platform/engine/Boundary.h"

namespace zr {
namespace {

constexpr auto helperClass = "com/zr/lib/ZRHelper";

}  // namespace

std::string getZRWritablePathJNI() {
    return JniZRHelper::callStaticStringMethod(helperClass, "getZRWritablePath");
}

std::string getZROSVersionJNI() {
    return JniZRHelper::callStaticStringMethod(helperClass, "getZROSVersion");
}

std::string getZRDeviceNameJNI() {
    return JniZRHelper::callStaticStringMethod(helperClass, "getZRDeviceName");
}

std::string getZRDeviceVendorJNI() {
    return JniZRHelper::callStaticStringMethod(helperClass, "getZRDeviceVendor");
}

std::string getZRAppVersionJNI() {
    return JniZRHelper::callStaticStringMethod(helperClass, "getZRAppVersion");
}

std::string getZRPackageNameJNI() {
    return JniZRHelper::callStaticStringMethod(helperClass, "getZRPackageName");
}

bool sendZRMessageToJava(int id, const char* text) {
    return JniZRHelper::callStaticBooleanMethod(helperClass, "sendMessageFromNative", id, text);
}

void MessageBox(const char* message, const char* title) {
    JniZRHelper::callStaticVoidMethod(helperClass, "showDialog", title, message);
}

void zrConversionEncodingJNI(const char* source, int size, const char* sourceCharset, char* target,
                             const char* targetCharset) {
    JniMethodInfo_ info;
    if (!JniZRHelper::getStaticMethodInfo(info, helperClass, "conversionEncoding",
                                          "([BLjava/lang/String;Ljava/lang/String;)[B")) {
        return;
    }

    JNIEnv* env = info.env;
    jbyteArray bytes = env->NewByteArray(size);
    if (!JniZRHelper::clearException(env)) {
        env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(source));
        auto converted = static_cast<jbyteArray>(
            env->CallStaticObjectMethod(info.classID, info.methodID, bytes, JniZRHelper::convert(info, sourceCharset),
                                        JniZRHelper::convert(info, targetCharset)));
        if (!JniZRHelper::clearException(env) && converted) {
            env->GetByteArrayRegion(converted, 0, env->GetArrayLength(converted), reinterpret_cast<jbyte*>(target));
            env->DeleteLocalRef(converted);
        }
        env->DeleteLocalRef(bytes);
    }
    env->DeleteLocalRef(info.classID);
    JniZRHelper::deleteLocalRefs(env);
}

}  // namespace zr

void Java_com_zr_lib_ZRHelper_nativeZRSetContext(JNIEnv* env, jclass, jobject context, jobject assetManager) {
    engine::atBoundary("The context from Java is not taken", [&] {
        if (JavaVM* vm = nullptr; !zr::JniZRHelper::getJavaVM() && env->GetJavaVM(&vm) == JNI_OK) {
            zr::JniZRHelper::setJavaVM(vm);
        }
        zr::JniZRHelper::setClassLoaderFrom(context);
        zr::FileUtilsAndroid::setassetmanager(AAssetManager_fromJava(env, assetManager));
    });
}
