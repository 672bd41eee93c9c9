package android.content.res;

/** Names the folder that holds the app's packed files. The native asset manager reads the field. */
public final class AssetManager {
    private final String root;

    public AssetManager(String root) {
        this.root = root;
    }
}
