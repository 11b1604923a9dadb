package com.pinkwardrobe;

import java.util.ArrayList;
import java.util.List;

// A host activity that lacks showAd: the bridge must skip that call and go on.
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();

    private AppActivity() {}

    private static void record(String call) {
        synchronized (calls) {
            calls.add(call);
        }
    }

    public static void loadAdmob() { record("loadAdmob"); }

    public static void hideAd() { record("hideAd"); }

    public static void showMoreApps(String url) { record("showMoreApps " + url); }

    public static String takeCalls() {
        synchronized (calls) {
            String out = String.join("\n", calls);
            calls.clear();
            return out;
        }
    }
}
