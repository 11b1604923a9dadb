package com.pinkwardrobe;

import java.util.ArrayList;
import java.util.List;

// The host activity as the native bridge sees it: the four static methods, recording
// their calls for the tests instead of showing a banner or a store page.
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();
    // Name of the method that throws (after recording its call); null: none throws.
    public static volatile String throwIn;
    // The thread of the last call (tests check that native threads were detached).
    public static volatile Thread lastCaller;

    private AppActivity() {}

    private static void record(String method, String call) {
        synchronized (calls) {
            calls.add(call);
        }
        lastCaller = Thread.currentThread();
        if (method.equals(throwIn)) throw new RuntimeException(method + " failed on purpose");
    }

    public static void loadAdmob() { record("loadAdmob", "loadAdmob"); }

    public static void showAd() { record("showAd", "showAd"); }

    public static void hideAd() { record("hideAd", "hideAd"); }

    public static void showMoreApps(String url) { record("showMoreApps", "showMoreApps " + url); }

    // The calls so far, one a line, and forgets them.
    public static String takeCalls() {
        synchronized (calls) {
            String out = String.join("\n", calls);
            calls.clear();
            return out;
        }
    }
}
