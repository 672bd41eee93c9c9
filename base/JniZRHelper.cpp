/*
 * Lets native code call Java methods from whichever thread it runs on. `setJavaVM` comes first,
 * then `setClassLoaderFrom`, since the class lookup of the static calls depends on the loader kept
 * there. A call then finds class and method, converts its arguments, runs, clears an exception and
 * releases its local references. Each thread's environment is kept under a thread key, whose
 * destructor detaches the thread when it ends.
 */
#include "base/JniZRHelper.h"

#include <pthread.h>

#include <mutex>

#include "base/StringUtils.h"
#include "platform/android/Log.h"

namespace zr {
namespace {

using android::Priority;

constexpr auto logTag = "JniZRHelper";

/// Holds each thread's environment.
pthread_key_t threadKey;

enum class MethodKind { ofClass, ofInstance };

// Looks up the class through `findClass`, then the method by name and signature. `info` is written
// only on success, and the caller then owns the local reference in `classID` and has to delete it.
template <class FindClass>
bool findMethod(JniMethodInfo_& info, MethodKind kind, FindClass findClass, const char* className,
                const char* methodName, const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = JniZRHelper::getEnv();
    if (!env) {
        android::log(Priority::error, logTag, "Failed to get JNIEnv");
        return false;
    }

    jclass type = findClass(className);
    if (!type) {
        android::log(Priority::error, logTag, "Failed to find class %s", className);
        // A failed lookup can leave a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return false;
    }

    const bool isStatic = kind == MethodKind::ofClass;
    jmethodID method =
        isStatic ? env->GetStaticMethodID(type, methodName, signature) : env->GetMethodID(type, methodName, signature);
    if (!method) {
        android::log(Priority::error, logTag,
                     isStatic ? "Failed to find static method id of %s" : "Failed to find method id of %s", methodName);
        env->ExceptionClear();
        env->DeleteLocalRef(type);
        return false;
    }
    info = {env, type, method};
    return true;
}

/// Runs `call` on the method if it is found, and cleans up after it.
template <class Call>
void withStaticMethod(const std::string& className, const std::string& methodName, const char* signature, Call call) {
    JniMethodInfo_ info;
    // When the method is not found `call` does not run, so the callers below return the empty text
    // or false that they began with.
    if (!JniZRHelper::getStaticMethodInfo(info, className.c_str(), methodName.c_str(), signature)) {
        return JniZRHelper::reportError(className, methodName, signature);
    }
    call(info);
    // The order matters: an exception of the call is cleared before other JNI work, and the
    // converted arguments are released only once the call is over. A native thread has no Java
    // frame whose return would free local references, so they would pile up until it detaches.
    JniZRHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    JniZRHelper::deleteLocalRefs(info.env);
}

}  // namespace

// Kept per thread because a JNI local reference is valid only on the thread that made it.
thread_local std::unordered_map<JNIEnv*, std::vector<jobject>> JniZRHelper::localRefs;

void JniZRHelper::setJavaVM(JavaVM* vm) {
    static std::once_flag once;
    // The key is created once even if the VM is set again. Its destructor runs at the end of a
    // thread that has stored an environment.
    std::call_once(once, [] { pthread_key_create(&threadKey, _detachZRCurrentThread); });
    _psJavaVM = vm;
}

JNIEnv* JniZRHelper::getEnv() {
    if (!_psJavaVM) return nullptr;
    // Null on a thread that has stored nothing yet; `cacheEnv` then fetches the environment and
    // stores it for the next call.
    auto* env = static_cast<JNIEnv*>(pthread_getspecific(threadKey));
    return env ? env : cacheEnv(_psJavaVM);
}

// A thread that the VM already knows gets its environment from `GetEnv`; an unknown one is
// attached first. On failure nothing is stored, so the next `getEnv` tries again.
JNIEnv* JniZRHelper::cacheEnv(JavaVM* vm) {
    void* env = nullptr;
    switch (vm->GetEnv(&env, JNI_VERSION_1_4)) {
        case JNI_OK: break;
        case JNI_EDETACHED:
            // As a daemon: the threads that come here, the network thread among them, are never joined, and the end of
            // the VM is not to wait for them.
            if (vm->AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK) break;
            android::log(Priority::error, logTag, "Failed to get the environment using AttachCurrentThreadAsDaemon()");
            return nullptr;
        case JNI_EVERSION:
            android::log(Priority::error, logTag, "JNI interface version 1.4 not supported");
            // An unsupported version therefore logs two lines before null is returned.
            [[fallthrough]];
        default: android::log(Priority::error, logTag, "Failed to get the environment using GetEnv()"); return nullptr;
    }
    // The key exists only once a VM has been set.
    if (_psJavaVM) pthread_setspecific(threadKey, env);
    return static_cast<JNIEnv*>(env);
}

// Runs on the ending thread itself, which is the one that `DetachCurrentThread` acts on, so the
// stored value passed in is not needed.
void JniZRHelper::_detachZRCurrentThread(void*) {
    if (JavaVM* vm = _psJavaVM) vm->DetachCurrentThread();
}

// Keeps the class loader of the context, because `FindClass` on a thread attached from native code
// sees only the system's classes, not the app's. `Context` and `ClassLoader` are system classes,
// so the default lookup is enough for them here.
bool JniZRHelper::setClassLoaderFrom(jobject context) {
    JniMethodInfo_ getLoader;
    if (!context || !getMethodInfo_DefaultClassLoader(getLoader, "android/content/Context", "getClassLoader",
                                                      "()Ljava/lang/ClassLoader;")) {
        return false;
    }
    JNIEnv* env = getLoader.env;
    jobject loader = env->CallObjectMethod(context, getLoader.methodID);
    // Checked before the result is used: after an exception the returned reference means nothing.
    const bool threw = clearException(env);
    env->DeleteLocalRef(getLoader.classID);
    if (threw || !loader) return false;

    JniMethodInfo_ loadClass;
    const bool found = getMethodInfo_DefaultClassLoader(loadClass, "java/lang/ClassLoader", "loadClass",
                                                        "(Ljava/lang/String;)Ljava/lang/Class;");
    if (found) {
        // Loader and context outlive this call, so they need global references. A method ID is no
        // reference and is kept as it is.
        classloader = env->NewGlobalRef(loader);
        loadclassMethod_methodID = loadClass.methodID;
        _activity = env->NewGlobalRef(context);
        env->DeleteLocalRef(loadClass.classID);
    }
    env->DeleteLocalRef(loader);
    return found;
}

// Gives a local reference that the caller deletes, or null. Until `setClassLoaderFrom` has
// succeeded there is no loader, and every name ends in the log lines below.
jclass JniZRHelper::_getZRClassID(const char* className) {
    if (!className) return nullptr;

    if (classloader) {
        JNIEnv* env = getEnv();
        jstring name = StringUtils::newStringUTFJNI(env, className);
        jobject type = env->CallObjectMethod(classloader, loadclassMethod_methodID, name);
        // `loadClass` throws for an unknown class; the exception is cleared here and the null
        // result leads to the log lines.
        env->ExceptionClear();
        env->DeleteLocalRef(name);
        if (type) return static_cast<jclass>(type);
    }
    android::log(Priority::debug, logTag, "JniZRHelper Classloader failed to find class of %s", className);
    android::log(Priority::error, logTag, "Classloader failed to find class of %s", className);
    return nullptr;
}

bool JniZRHelper::getStaticMethodInfo(JniMethodInfo_& info, const char* className, const char* methodName,
                                      const char* signature) {
    return findMethod(info, MethodKind::ofClass, _getZRClassID, className, methodName, signature);
}

bool JniZRHelper::getMethodInfo(JniMethodInfo_& info, const char* className, const char* methodName,
                                const char* signature) {
    return findMethod(info, MethodKind::ofInstance, _getZRClassID, className, methodName, signature);
}

bool JniZRHelper::getMethodInfo_DefaultClassLoader(JniMethodInfo_& info, const char* className, const char* methodName,
                                                   const char* signature) {
    // `findMethod` has already made sure of an environment on this thread before it calls this, so
    // `getEnv` does not give null here.
    const auto findClass = [](const char* name) { return getEnv()->FindClass(name); };
    return findMethod(info, MethodKind::ofInstance, findClass, className, methodName, signature);
}

std::string JniZRHelper::jstring2string(jstring text) {
    JNIEnv* env = text ? getEnv() : nullptr;
    // A null text gives "", without an environment being fetched.
    return env ? StringUtils::getStringUTFCharsJNI(env, text) : "";
}

jstring JniZRHelper::convert(JniMethodInfo_& info, const char* text) {
    // Null is passed on as an empty Java string, so the Java side does not get null for it.
    return convert(info, std::string(text ? text : ""));
}

jstring JniZRHelper::convert(JniMethodInfo_& info, const std::string& text) {
    jstring converted = StringUtils::newStringUTFJNI(info.env, text);
    // Noted for `deleteLocalRefs`, which has to run on the same thread after the call; the caller
    // does not delete the string itself.
    localRefs[info.env].push_back(converted);
    return converted;
}

void JniZRHelper::deleteLocalRefs(JNIEnv* env) {
    if (!env) return;
    for (jobject reference : localRefs[env]) env->DeleteLocalRef(reference);
    // Forgets the references just deleted, so that the next call on this thread does not delete
    // them a second time.
    localRefs.erase(env);
}

std::string JniZRHelper::callStaticStringMethod(const std::string& className, const std::string& methodName) {
    std::string result;
    withStaticMethod(className, methodName, "()Ljava/lang/String;", [&](JniMethodInfo_& info) {
        jobject text = info.env->CallStaticObjectMethod(info.classID, info.methodID);
        // After an exception the result is not to be read, so the text stays empty.
        if (clearException(info.env)) return;
        result = jstring2string(static_cast<jstring>(text));
        // This reference came from the call, not from `convert`, so `deleteLocalRefs` does not
        // know of it.
        info.env->DeleteLocalRef(text);
    });
    return result;
}

bool JniZRHelper::callStaticBooleanMethod(const std::string& className, const std::string& methodName, int number,
                                          const char* text) {
    bool result = false;
    withStaticMethod(className, methodName, "(ILjava/lang/String;)Z", [&](JniMethodInfo_& info) {
        const jboolean answer =
            info.env->CallStaticBooleanMethod(info.classID, info.methodID, number, convert(info, text));
        // The answer counts only if the method returned normally; an exception gives false.
        result = !clearException(info.env) && answer;
    });
    return result;
}

void JniZRHelper::callStaticVoidMethod(const std::string& className, const std::string& methodName, const char* first,
                                       const char* second) {
    withStaticMethod(className, methodName, "(Ljava/lang/String;Ljava/lang/String;)V", [&](JniMethodInfo_& info) {
        // Both converted strings live until `withStaticMethod` releases them after the call.
        info.env->CallStaticVoidMethod(info.classID, info.methodID, convert(info, first), convert(info, second));
    });
}

void JniZRHelper::reportError(const std::string& className, const std::string& methodName,
                              const std::string& signature) {
    android::log(Priority::error, logTag,
                 "Failed to find static java method. Class name: %s, method name: %s, signature: %s ",
                 className.c_str(), methodName.c_str(), signature.c_str());
}

// Tells whether an exception was pending. It is written to the log before it is cleared, as
// nothing of it is left afterwards.
bool JniZRHelper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

}  // namespace zr
