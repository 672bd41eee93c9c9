#pragma once

#include <jni.h>

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

namespace zr {

struct JniMethodInfo_ {
    JNIEnv* env = nullptr;
    /// A local reference, which the caller deletes.
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

/// The way into Java from any thread. Classes are found through the app's own loader and named with slashes.
///
/// A failure is logged and gives the empty result; no Java exception is left pending.
class JniZRHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM() { return _psJavaVM; }
    /// Null without a VM. A thread that has to be attached is detached again when it ends.
    static JNIEnv* getEnv();
    static JNIEnv* cacheEnv(JavaVM* vm);

    /// Keeps the context and its class loader for the rest of the process.
    static bool setClassLoaderFrom(jobject context);
    static jobject getActivity() { return _activity; }

    static bool getStaticMethodInfo(JniMethodInfo_& info, const char* className, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo_& info, const char* className, const char* methodName,
                              const char* signature);
    static bool getMethodInfo_DefaultClassLoader(JniMethodInfo_& info, const char* className, const char* methodName,
                                                 const char* signature);

    static std::string jstring2string(jstring text);
    /// A Java string that lives until `deleteLocalRefs`.
    static jstring convert(JniMethodInfo_& info, const char* text);
    static jstring convert(JniMethodInfo_& info, const std::string& text);
    static void deleteLocalRefs(JNIEnv* env);

    static std::string callStaticStringMethod(const std::string& className, const std::string& methodName);
    static bool callStaticBooleanMethod(const std::string& className, const std::string& methodName, int number,
                                        const char* text);
    static void callStaticVoidMethod(const std::string& className, const std::string& methodName, const char* first,
                                     const char* second);
    static void reportError(const std::string& className, const std::string& methodName, const std::string& signature);

    /// Logs and clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);

private:
    static jclass _getZRClassID(const char* className);
    static void _detachZRCurrentThread(void*);

    static inline std::atomic<JavaVM*> _psJavaVM = nullptr;
    static inline jobject classloader = nullptr;
    static inline jmethodID loadclassMethod_methodID = nullptr;
    static inline jobject _activity = nullptr;
    /// Only its own thread can use an environment, so each thread keeps its own list.
    static thread_local std::unordered_map<JNIEnv*, std::vector<jobject>> localRefs;
};

}  // namespace zr
