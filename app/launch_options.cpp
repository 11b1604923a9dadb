/*
 * Keeps the options in one function-local static, built on first use and overwritten by each
 * resetForNewRun.
 */
#include "app/launch_options.h"

#include "app/admob_helper.h"
#include "app/globals.h"

LaunchOptions& launchOptions()
{
    static LaunchOptions options;
    return options;
}

void resetForNewRun(const LaunchOptions& launch)
{
    MUSIC = 1;
    model = 0;
    AdmobHelper::isAdShowing = true;
    launchOptions() = launch;
}
