package com.pinkwardrobe;

// Drives the native bridge from Java, the way the game's library is loaded on a device:
// by a class of the app's own class loader.
public final class BridgeDriver {
    static {
        System.loadLibrary("dressup_host_jni");
    }

    // Calls of ping(): a class of the app other than the host class, reached from a
    // native thread through the app's class loader.
    public static volatile int pings;

    private BridgeDriver() {}

    public static void ping() { pings++; }

    // loadAdmob, showAd, hideAd, showMoreApps(moreAppsUrl), on the calling thread.
    public static native void nativeDriveBridge();

    // The same four calls and ping() from a new native thread, which the bridge attaches
    // (and detaches at its exit); returns when that thread has ended.
    public static native void nativeDriveBridgeOnNativeThread();

    // The game's store address.
    public static native String nativeMoreAppsUrl();
}
