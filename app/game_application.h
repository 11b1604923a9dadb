/*
 * Hooks that set up the GL context, launch the first scene, and stop or restart the animation
 * around backgrounding.
 */
#pragma once
#include "engine/application.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    void initGLContextAttrs() override;
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
};
