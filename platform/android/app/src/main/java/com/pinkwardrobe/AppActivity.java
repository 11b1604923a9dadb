package com.pinkwardrobe;

import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.graphics.Color;
import android.net.Uri;
import android.os.Bundle;
import android.text.InputType;
import android.util.Log;
import android.util.TypedValue;
import android.view.Gravity;
import android.view.View;
import android.widget.EditText;
import android.widget.FrameLayout;
import android.widget.TextView;

import java.security.SecureRandom;

import org.libsdl.app.SDLActivity;

// The host activity. SDL's activity gives the game its GL surface, its thread and its
// input; this class adds what the game asks of its host through four static methods
// (class path com/pinkwardrobe/AppActivity, all "()V" except showMoreApps,
// "(Ljava/lang/String;)V"), called by native code on the game's thread.
//
// The banner is a placeholder view the activity owns: no ad network SDK is wired in
// yet. loadAdmob is where an ad request would start; showAd and hideAd only change the
// view's visibility.
public class AppActivity extends SDLActivity {
    private static final String TAG = "AppActivity";
    private static final int BANNER_HEIGHT_DP = 50;

    // The static methods are called from the game's thread, not from the activity.
    private static volatile AppActivity current;
    // The game's native entry runs once per process, even when Android recreates us.
    private static boolean nativeStarted;

    private TextView banner;  // UI thread only

    @Override
    protected String[] getLibraries() {
        // "main" last: SDL looks up the game's main function in it.
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_mixer", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Loads the libraries; JNI_OnLoad of "main" hands the VM to the game's host bridge.
        super.onCreate(savedInstanceState);
        current = this;
        if (!nativeStarted) {
            try {
                nativeInit();
                nativeStarted = true;
            } catch (UnsatisfiedLinkError e) {
                // SDL has already shown its own message about the missing libraries.
                Log.e(TAG, "the game's native library is missing", e);
            }
        }
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    // Creates the game's application object (the game's native entry).
    private native void nativeInit();

    // --- Called by the game, on its thread ------------------------------------------

    public static void loadAdmob() {
        AppActivity activity = current;
        if (activity != null) activity.runOnUiThread(activity::prepareBanner);
    }

    public static void showAd() {
        AppActivity activity = current;
        if (activity != null) activity.runOnUiThread(() -> activity.setBannerVisible(true));
    }

    public static void hideAd() {
        AppActivity activity = current;
        if (activity != null) activity.runOnUiThread(() -> activity.setBannerVisible(false));
    }

    public static void showMoreApps(String url) {
        AppActivity activity = current;
        if (activity == null || url == null || url.isEmpty()) return;
        activity.runOnUiThread(() -> activity.askGrownUp(url));
    }

    // --- UI thread --------------------------------------------------------------------

    private void prepareBanner() {
        if (banner != null) return;
        banner = new TextView(this);
        banner.setText("Advertisement");
        banner.setGravity(Gravity.CENTER);
        banner.setTextColor(Color.WHITE);
        banner.setBackgroundColor(Color.argb(200, 233, 30, 99));
        banner.setVisibility(View.GONE);
        int height = (int) TypedValue.applyDimension(TypedValue.COMPLEX_UNIT_DIP, BANNER_HEIGHT_DP,
                getResources().getDisplayMetrics());
        // Over SDL's surface, at the bottom edge, in the window's own content frame.
        addContentView(banner, new FrameLayout.LayoutParams(FrameLayout.LayoutParams.MATCH_PARENT, height,
                Gravity.BOTTOM | Gravity.CENTER_HORIZONTAL));
    }

    private void setBannerVisible(boolean visible) {
        prepareBanner();  // show or hide may come before any load
        banner.setVisibility(visible ? View.VISIBLE : View.GONE);
    }

    // The store is for grown-ups (store rules for children's apps): the link opens only
    // after the written sum is answered; a wrong answer, Cancel or Back return to the game.
    private void askGrownUp(String url) {
        GrownUpGate gate = new GrownUpGate(new SecureRandom());
        EditText answer = new EditText(this);
        answer.setInputType(InputType.TYPE_CLASS_NUMBER);
        answer.setSingleLine(true);
        new AlertDialog.Builder(this)
                .setTitle("For a grown-up")
                .setMessage("The store opens in another app.\n\n" + gate.question())
                .setView(answer)
                .setPositiveButton("Open the store", (dialog, which) -> {
                    if (gate.accepts(answer.getText())) openAddress(url);
                })
                .setNegativeButton("Cancel", null)
                .setCancelable(true)
                .show();
    }

    private void openAddress(String url) {
        Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(url));
        try {
            startActivity(intent);
        } catch (ActivityNotFoundException e) {
            // No browser or store app on the device: nothing to open, the game goes on.
            Log.w(TAG, "no app can open " + url);
        }
    }
}
