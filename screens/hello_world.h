#pragma once
#include "engine/engine.h"

// The title screen.
class HelloWorld : public engine::Layer {
public:
    static HelloWorld* create();
    static engine::Scene* createScene();

    bool init() override;

    void model_animation();
    void ClickedPlay(engine::Ref* sender);
    void ClickedMoreGames(engine::Ref* sender);
    void ClickedSound(engine::Ref* sender);
    void ClickedExit(engine::Ref* sender);
    void ClickedNo2(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    // For the headless runner's `state` command.
    [[nodiscard]] std::string debugState() const override;

    float scaleX = 0, scaleY = 0;
    float visibleWidth = 0, visibleHeight = 0;
    float visibleOriginX = 0, visibleOriginY = 0;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* modelFigure = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* storeButton = nullptr;
    engine::ParticleSystem* sunEmitter = nullptr;
    engine::Animation* modelAnimation = nullptr;
    engine::Action* modelAnimate = nullptr;
    engine::Sprite* exitBox = nullptr;
    engine::MenuItemImage* exitItem = nullptr;
    engine::MenuItemImage* notNowItem = nullptr;
    engine::Menu* exitMenu = nullptr;

protected:
    HelloWorld();
};
