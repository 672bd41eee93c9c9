package com.adapter;

import android.content.Context;
import com.zr.lib.ZRHelper;
import java.util.concurrent.atomic.AtomicBoolean;

/** The door between the library and the Java part: numbered messages both ways, and a few calls that answer at once. */
public final class JavaBridge {
    private static final AtomicBoolean launched = new AtomicBoolean();
    private static Context context;
    private static Device device;

    private JavaBridge() {}

    /** Loads the library. A driven app gets no pickers and no straps: see {@link DrivenDevice}. */
    public static void start(String library, String writableFolder, String assetFolder, boolean driven) {
        context = new Context(writableFolder, assetFolder);
        device = driven ? new DrivenDevice() : new DesktopDevice(context.getFilesDir());
        System.load(library);
    }

    public static boolean sendMessageFromNative(int action, int code, String[] pairs) {
        if (action == FromNative.APP_LAUNCHED && !launched.getAndSet(true)) {
            // Not earlier: the library can take the context only once its launch has given it the VM.
            ZRHelper.init(context);
            send(ToNative.START, "");
        }
        return device.handle(new Message(action, code, Message.toMap(pairs)));
    }

    /** The path of a PNG with the QR code of the "qrcode" value, or an empty text. */
    public static String generateQRCode(String[] pairs) {
        return QrCodes.save(Message.toMap(pairs).getOrDefault("qrcode", ""), context.getFilesDir());
    }

    /** Takes pairs of id and name; gives the ids in order of pronunciation, each with its index letter, as JSON. */
    public static String sortUserList(String[] pairs) {
        return NameSorter.sort(Message.toMap(pairs));
    }

    public static int getSystemTimeStamp() {
        return (int) device.epochSeconds();
    }

    public static String getAppVersion() {
        return ZRHelper.getZRAppVersion();
    }

    public static boolean isTraditionalChinese() {
        return false;
    }

    static void send(int action, String data) {
        sendMessageToNative(action, 0, data);
    }

    /** May be called on any thread; the library handles the message later, on its own. */
    static native void sendMessageToNative(int action, int code, String data);
}
