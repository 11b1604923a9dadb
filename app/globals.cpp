/*
 * Starting values of the shared variables; resetForNewRun assigns the same MUSIC and model.
 */
#include "app/globals.h"

std::int32_t MUSIC = 1;
std::int32_t model = 0;
const char* AppActivityClassName = "com/pinkwardrobe/AppActivity";
const char* const moreAppsUrl = "https://play.google.com/store/search?q=pub:Pink%20Wardrobe%20Games&c=apps";
