#pragma once
#include "engine/engine.h"

// The model selection screen.
class Selection : public engine::Layer {
public:
    static Selection* create();
    static engine::Scene* createScene();

    bool init() override;

    void ClickedImage1(engine::Ref* sender);
    void ClickedImage2(engine::Ref* sender);
    void ClickedImage3(engine::Ref* sender);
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
    engine::Sprite* modelChoice1 = nullptr;
    engine::Sprite* modelChoice2 = nullptr;
    engine::Sprite* modelChoice3 = nullptr;
    engine::ParticleSystem* heartsEmitter = nullptr;
    engine::Sprite* exitBox = nullptr;
    engine::MenuItemImage* exitItem = nullptr;
    engine::MenuItemImage* notNowItem = nullptr;
    engine::Menu* exitMenu = nullptr;

protected:
    Selection();
};
