# Finds the JDK: JNI::JNI for its headers, JNI::JVM for the VM, and add_jar.

# Debian's OpenJDK 17 is preferred to whichever JDK is first on the path.
file(GLOB debian_jdk /usr/lib/jvm/java-17-openjdk-*)
if(NOT JAVA_HOME AND debian_jdk)
    list(GET debian_jdk 0 JAVA_HOME)
endif()

find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
include(UseJava)
