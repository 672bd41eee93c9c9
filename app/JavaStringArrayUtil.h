#pragma once

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Value.h"

/// The parameters of a call to Java, in the order in which they are sent. No key appears twice.
using JavaParams = std::vector<std::pair<std::string, zr::Value>>;

/// Turns parameters into what Java takes: one array of texts, in which each key is followed by its value.
class JavaStringArrayUtil {
public:
    /// A local reference; null for no parameters, and null with the Java exception pending when Java raised one.
    static jobjectArray jobjectArrayFromDictionary(JNIEnv* env, const JavaParams& params);
    /// Texts and integers travel as themselves, anything else as the name of its kind.
    static std::string toText(const zr::Value& value);
};
