#pragma once
// The host activity of the browser build: its four static methods call the page's
// JavaScript (host.js), which logs "host <method>" on the console.
#include "engine/host/table_backend.h"

namespace shell {

class WebHostBackend : public engine::host::TableBackend {
public:
    // Defines loadAdmob, showAd, hideAd and showMoreApps on `activityClass`.
    explicit WebHostBackend(const char* activityClass);
};

}  // namespace shell
