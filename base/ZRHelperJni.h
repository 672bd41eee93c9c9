#pragma once

#include <jni.h>

#include <string>

/// What the app's Java class `com/zr/lib/ZRHelper` offers. A failure gives "" or false.
namespace zr {

/// Without a closing "/".
std::string getZRWritablePathJNI();
std::string getZROSVersionJNI();
std::string getZRDeviceNameJNI();
std::string getZRDeviceVendorJNI();
std::string getZRAppVersionJNI();
std::string getZRPackageNameJNI();

bool sendZRMessageToJava(int id, const char* text);
void MessageBox(const char* message, const char* title);

/// Re-encodes a text into `target`, which the caller has sized for the result. No terminator is added.
void zrConversionEncodingJNI(const char* source, int size, const char* sourceCharset, char* target,
                             const char* targetCharset);

}  // namespace zr

/// Java hands over the app's context and asset manager, before or after the launch has set the VM.
extern "C" JNIEXPORT void JNICALL Java_com_zr_lib_ZRHelper_nativeZRSetContext(JNIEnv* env, jclass, jobject context,
                                                                              jobject assetManager);
