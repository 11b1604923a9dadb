#pragma once
// The game's only way to reach the host activity: the advertising banner and the
// store page.
class AdmobHelper {
public:
    AdmobHelper() = delete;

    static void loadAdmob();
    static void showAd();
    static void hideAd();
    static void showMoreApps(const char* url);

    // True at start; set to true by every showAd/hideAd that reached the host.
    static bool isAdShowing;
};
