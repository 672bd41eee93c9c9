/*
 * Runs the JNI helpers against a real desktop VM, from before the Java side is known until after
 * it has handed over its context. The steps share one fixture and one VM, and their order matters:
 * the first needs the helpers unset, and the later ones need the context. What the helpers log is
 * captured throughout and checked at the end, so a step may pass its own checks and still fail
 * there.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/JniZRHelper.h"
#include "base/StringUtils.h"
#include "base/ZRFileUtils.h"
#include "base/ZRHelperJni.h"
#include "platform/desktop/Jvm.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testing;
using namespace zr;

constexpr auto helperClass = "com/zr/lib/ZRHelper";

/// A process has one VM and hands its context over once, so the steps before and after that are one test.
class Jni : public Test {
protected:
    void expectNothingWorksYet() {
        EXPECT_EQ(JniZRHelper::getEnv(), nullptr);
        EXPECT_EQ(getZROSVersionJNI(), "");
        // A VM alone is not enough: without the handed-over context the writable path is still
        // empty.
        JniZRHelper::setJavaVM(jvm.vm());
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), "");
        // No later step sets the VM again, so the native entry called from Java has to supply it.
        JniZRHelper::setJavaVM(nullptr);

        std::string text;
        ResizableBufferAdapter<std::string> buffer(&text);
        // A missing asset manager has its own status, which callers can tell from a file that is
        // not there.
        EXPECT_EQ(FileUtils::getInstance()->getContents("assets/a.txt", &buffer), ReadNoAssetManager);
    }

    void handOverContextFromJava() {
        jclass helper = env->FindClass(helperClass);
        // JNINativeMethod takes pointers to non-const char, which a string literal does not
        // convert to.
        char name[] = "nativeZRSetContext";
        char signature[] = "(Landroid/content/Context;Landroid/content/res/AssetManager;)V";
        // The entry is bound by hand because the VM searches for native methods by name only in
        // libraries loaded through Java. This must happen before init is called.
        const JNINativeMethod entry{name, signature,
                                    reinterpret_cast<void*>(Java_com_zr_lib_ZRHelper_nativeZRSetContext)};
        ASSERT_EQ(env->RegisterNatives(helper, &entry, 1), JNI_OK);

        jclass type = env->FindClass("android/content/Context");
        // The first folder becomes the writable path, the second the package in which assets are
        // found. Its non-ASCII name also tests the path conversion.
        jobject context =
            env->NewObject(type, env->GetMethodID(type, "<init>", "(Ljava/lang/String;Ljava/lang/String;)V"),
                           StringUtils::newStringUTFJNI(env, folder.path("files")),
                           StringUtils::newStringUTFJNI(env, folder.path("包")));
        ASSERT_FALSE(env->ExceptionCheck());
        env->CallStaticVoidMethod(helper, env->GetStaticMethodID(helper, "init", "(Landroid/content/Context;)V"),
                                  context);
        ASSERT_FALSE(env->ExceptionCheck());
        // JNI references to one object may differ as pointers, so they are compared through the
        // VM.
        EXPECT_TRUE(env->IsSameObject(JniZRHelper::getActivity(), context));
    }

    void expectDeviceValuesAndAssets() {
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), folder.path("files/"));
        folder.write("包/a.txt", "packed");
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("a.txt"), "packed");
        EXPECT_EQ(getZRDeviceNameJNI(), "Linux");
        for (auto getter : {getZROSVersionJNI, getZRAppVersionJNI, getZRPackageNameJNI, getZRDeviceVendorJNI}) {
            EXPECT_NE(getter(), "");
        }
    }

    void expectTextsToCross() {
        bool ok = false;
        jstring text = StringUtils::newStringUTFJNI(env, "中😀");
        // Java counts UTF-16 units: one for the first character and two for the emoji.
        EXPECT_EQ(env->GetStringLength(text), 3);
        EXPECT_EQ(StringUtils::getStringUTFCharsJNI(env, text, &ok), "中😀");
        EXPECT_TRUE(ok);
        // Bytes that are not UTF-8 give an empty Java string and clear the flag, which was true
        // until here.
        EXPECT_EQ(env->GetStringLength(StringUtils::newStringUTFJNI(env, "\xFF", &ok)), 0);
        EXPECT_FALSE(ok);
        EXPECT_EQ(JniZRHelper::jstring2string(nullptr), "");

        char converted[8] = {};
        // The length 3 is the character's size in UTF-8 bytes. GBK needs two, and the zeroed
        // buffer leaves room for the terminator.
        zrConversionEncodingJNI("中", 3, "UTF-8", converted, "GBK");
        EXPECT_STREQ(converted, "\xD6\xD0");
        EXPECT_TRUE(sendZRMessageToJava(3, nullptr));
        // This shows nothing to check here; its text is looked for in the captured log.
        MessageBox("the message", "the title");
    }

    void expectFailuresToLeaveNoException() {
        EXPECT_EQ(JniZRHelper::callStaticStringMethod("no/such/Class", "get"), "");
        // The signature is built from the argument types: an int and a C string returning a
        // boolean make (ILjava/lang/String;)Z, which the log must name.
        EXPECT_FALSE(JniZRHelper::callStaticBooleanMethod(helperClass, "absent", 1, "x"));
        JniMethodInfo_ info;
        EXPECT_FALSE(JniZRHelper::getMethodInfo(info, "java/lang/String", "absent", "()V"));
        EXPECT_TRUE(JniZRHelper::getMethodInfo(info, "java/lang/String", "length", "()I"));
        // A pending Java exception would make most later JNI calls invalid, so the failed lookups
        // must have cleared theirs.
        EXPECT_FALSE(env->ExceptionCheck());
    }

    void expectThreadsToAttachAndDetach() {
        jclass threads = env->FindClass("java/lang/Thread");
        const auto activeThreads = [&] {
            const int count = env->CallStaticIntMethod(threads, env->GetStaticMethodID(threads, "activeCount", "()I"));
            return env->ExceptionCheck() ? -1 : count;
        };
        const int before = activeThreads();
        // The new thread is unknown to the VM and has to be attached for its first call. If it
        // were not detached on ending, the count would stay one higher.
        std::thread([] { EXPECT_EQ(getZRDeviceNameJNI(), "Linux"); }).join();
        EXPECT_EQ(activeThreads(), before);
    }

    TempFolder folder;
    desktop::Jvm jvm;
    // Members are initialised in order of declaration, so this must follow the VM it comes from. A
    // JNIEnv is valid only on its own thread.
    JNIEnv* env = jvm.env();
};

TEST_F(Jni, ReachesTheJavaPartOnceItHasHandedOverItsContext) {
    ASSERT_NE(jvm.vm(), nullptr);
    internal::CaptureStderr();
    expectNothingWorksYet();
    handOverContextFromJava();
    expectDeviceValuesAndAssets();
    expectTextsToCross();
    expectFailuresToLeaveNoException();
    expectThreadsToAttachAndDetach();

    const std::string log = internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("Classloader failed to find class of com/zr/lib/ZRHelper"));
    EXPECT_THAT(log, HasSubstr("method name: absent, signature: (ILjava/lang/String;)Z"));
    EXPECT_THAT(log, HasSubstr("the title: the message"));
    EXPECT_THAT(log, Not(HasSubstr("WARNING"))) << "the VM's checks of JNI calls complained";
}

}  // namespace
