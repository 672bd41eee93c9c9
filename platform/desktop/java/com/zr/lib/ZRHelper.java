package com.zr.lib;

import android.content.Context;
import android.content.res.AssetManager;
import java.awt.EventQueue;
import java.awt.GraphicsEnvironment;
import java.nio.charset.Charset;
import javax.swing.JOptionPane;

/** The base library's view of the device: its writable folder, its names and versions, and a few small services. */
public final class ZRHelper {
    private static volatile Context context;

    private ZRHelper() {}

    /** Sets the context that the getters answer from. */
    public static void setContext(Context appContext) {
        context = appContext;
    }

    /** Sets the context and hands it to the native library, which must be loaded. */
    public static void init(Context appContext) {
        setContext(appContext);
        nativeZRSetContext(appContext, appContext.getAssets());
    }

    /** Absolute and without a trailing slash; empty while there is no context. */
    public static String getZRWritablePath() {
        return context == null ? "" : context.getFilesDir().getPath();
    }

    public static String getZROSVersion() {
        return System.getProperty("os.version");
    }

    public static String getZRDeviceName() {
        return System.getProperty("os.name");
    }

    public static String getZRDeviceVendor() {
        return System.getProperty("java.vendor");
    }

    public static String getZRAppVersion() {
        return System.getProperty("vantor.version", "");
    }

    public static String getZRPackageName() {
        return "com.vantor.coach";
    }

    /** The text in another character set; no bytes when either set is unknown. */
    public static byte[] conversionEncoding(byte[] text, String fromCharset, String toCharset) {
        try {
            return new String(text, Charset.forName(fromCharset)).getBytes(Charset.forName(toCharset));
        } catch (IllegalArgumentException unknownCharset) {
            return new byte[0];
        }
    }

    /** Returns at once. Without a display the message goes to standard error. */
    public static void showDialog(String title, String message) {
        if (GraphicsEnvironment.isHeadless()) {
            System.err.println(title + ": " + message);
            return;
        }
        EventQueue.invokeLater(() -> JOptionPane.showMessageDialog(null, message, title, JOptionPane.PLAIN_MESSAGE));
    }

    /** The base library's own message channel. A desktop has no use for its messages beyond logging them. */
    public static boolean sendMessageFromNative(int action, String text) {
        System.err.println("ZRHelper: message " + action + ": " + text);
        return true;
    }

    private static native void nativeZRSetContext(Context context, AssetManager assets);
}
