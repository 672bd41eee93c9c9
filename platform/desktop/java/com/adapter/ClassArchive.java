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

    /** Takes the path of the jar. */
    public static void main(String[] arguments) throws Exception {
        // The VM's own loader, as the launcher reads the jars.
        ClassLoader loader = ClassArchive.class.getClassLoader();
        try (JarFile jar = new JarFile(new File(arguments[0]))) {
            for (JarEntry entry : Collections.list(jar.entries())) {
                String name = entry.getName();
                if (!name.endsWith(SUFFIX) || name.equals("module-info.class")) continue;
                Class.forName(name.substring(0, name.length() - SUFFIX.length()).replace('/', '.'), false, loader);
            }
        }
    }
}
