package com.adapter;

import java.io.File;
import java.util.Collections;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

/**
 * Run when the jar is built, by a JVM told to archive its classes when it ends: loads every class of the jar, so that
 * a launch maps them from that archive instead of reading and verifying them.
 */
public final class ClassArchive {
    private static final String SUFFIX = ".class";

    private ClassArchive() {}

    public static void main(String[] arguments) throws Exception {
        ClassLoader loader = ClassArchive.class.getClassLoader();
        File jarFile = new File(ClassArchive.class.getProtectionDomain().getCodeSource().getLocation().toURI());
        try (JarFile jar = new JarFile(jarFile)) {
            for (JarEntry entry : Collections.list(jar.entries())) {
                String name = entry.getName();
                if (!name.endsWith(SUFFIX) || name.equals("module-info.class")) continue;
                Class.forName(name.substring(0, name.length() - SUFFIX.length()).replace('/', '.'), false, loader);
            }
        }
    }
}
