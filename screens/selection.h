#pragma once
#include "screens/screen.h"

// The model selection screen.
class Selection : public Screen<Selection> {
public:
    // Every picture the selection shows (its hearts included).
    static const std::vector<std::string>& pictures();

    bool init() override;

    // A tap on a model picture picks that model and builds the dress-up screen at once.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ClickedImage1(engine::Ref* sender);
    void ClickedImage2(engine::Ref* sender);
    void ClickedImage3(engine::Ref* sender);
    // Exit goes back to the title.
    void ClickedExit(engine::Ref* sender) override;

    // What the trace and the runner's `state` line say about the screen.
    [[nodiscard]] std::string screenName() const override { return "Selection"; }
    [[nodiscard]] std::string debugState() const override;

    engine::Sprite *modelChoice1 = nullptr, *modelChoice2 = nullptr, *modelChoice3 = nullptr;
    engine::ParticleSystem* heartsEmitter = nullptr;
};
