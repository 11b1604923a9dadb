#pragma once
#include "screens/screen.h"

// The title screen.
class HelloWorld : public Screen<HelloWorld> {
public:
    // Every picture the title shows; the screens leading here decode them ahead.
    static const std::vector<std::string>& pictures();

    bool init() override;
    void model_animation();
    // What the trace and the runner's `state` line say about the screen.
    [[nodiscard]] std::string screenName() const override { return "HelloWorld"; }
    [[nodiscard]] std::string debugState() const override;

    // The play, store and sound buttons are sprites, hit-tested here; their handlers
    // run through an instant action on the touched sprite.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ClickedPlay(engine::Ref* sender);
    void ClickedMoreGames(engine::Ref* sender);
    void ClickedSound(engine::Ref* sender);
    // From the title, Exit ends the app.
    void ClickedExit(engine::Ref* sender) override;

    engine::Sprite *soundButton = nullptr, *modelFigure = nullptr, *playButton = nullptr, *storeButton = nullptr;
    engine::ParticleSystem* sunEmitter = nullptr;
    engine::Animation* modelAnimation = nullptr;
    engine::Action* modelAnimate = nullptr;
};
