package com.pinkwardrobe;

// Drives the native bridge from Java, the way the game's library is loaded on a device:
// by a class of the app's own class loader.
public final class BridgeDriver {
    static {
        System.loadLibrary("dressup_host_jni");
    }

    private BridgeDriver() {}

    // loadAdmob, showAd, hideAd, showMoreApps(moreAppsUrl), on the calling thread.
    public static native void nativeDriveBridge();

    // The same four calls from a new native thread, which the bridge attaches (and
    // detaches at its exit); returns when that thread has ended.
    public static native void nativeDriveBridgeOnNativeThread();

    // The game's store address.
    public static native String nativeMoreAppsUrl();
}
