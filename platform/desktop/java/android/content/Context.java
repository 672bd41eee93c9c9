package android.content;

import android.content.res.AssetManager;
import java.io.File;

/** What the library asks of an app's context: its class loader, its packed files and a folder to write in. */
public final class Context {
    private final File filesDir;
    private final AssetManager assets;

    // Native code names classes as JNI does, with slashes, which a desktop class loader refuses.
    private final ClassLoader classLoader = new ClassLoader(Context.class.getClassLoader()) {
        @Override
        public Class<?> loadClass(String name) throws ClassNotFoundException {
            return super.loadClass(name.replace('/', '.'));
        }
    };

    public Context(String writableFolder, String assetFolder) {
        filesDir = new File(writableFolder).getAbsoluteFile();
        assets = new AssetManager(assetFolder);
    }

    public ClassLoader getClassLoader() {
        return classLoader;
    }

    public AssetManager getAssets() {
        return assets;
    }

    public File getFilesDir() {
        return filesDir;
    }
}
