#pragma once

#include <string>

#include "app/JavaMessages.h"
#include "app/JavaStringArrayUtil.h"

/// The library's end of the bridge to the Java part. Main thread only. When the Java method is missing, a call gives
/// false, "" or 0.
class JavaMgr {
public:
    static bool sendMessageFromNative(int action, int code = 0, const JavaParams& params = {});
    /// A message whose parameters are a request's action, code, message and data.
    static void sendMessage(int action, int code, int requestAction, int requestCode, const std::string& msg,
                            const std::string& data);
    /// The path of a picture of the parameter "qrcode".
    static std::string generateQRCode(const JavaParams& params);
    /// Takes names by id; gives {"rows": [{"uid", "letter"}, ...]} in the order of their pronunciation.
    static std::string sortUserList(const JavaParams& params);
    /// Whole seconds since 1970.
    static int getSystemTimeStamp();
    static std::string getAppVersion();
    static bool isTraditionalChinese();

    /// Handles a message from Java, which the exported entry has brought to the main thread.
    static void sendMessageToNative(int action, int code, const std::string& data);
};
