// Host calls of the browser build, implemented in JavaScript (host.js,
// linked with --js-library). The web backend of engine::host calls these.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

void web_loadAdmob(void);
void web_showAd(void);
void web_hideAd(void);
// Opens url in a new tab.
void web_showMoreApps(const char* url);
// The game left its main loop: the page shows its "Thanks for playing" state.
void web_gameEnded(void);

#ifdef __cplusplus
}
#endif
