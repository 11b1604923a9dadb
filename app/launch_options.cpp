#include "app/launch_options.h"

LaunchOptions& launchOptions()
{
    static LaunchOptions options;
    return options;
}
