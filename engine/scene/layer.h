#pragma once
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

// A plain container the size of the visible area, anchored at its bottom-left corner.
// Screens derive from it.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Layer"; }
    // The screen's name in the trace ("director run <name>") and the dump; a screen
    // class gives its own.
    [[nodiscard]] virtual std::string screenName() const { return typeName(); }
    // What a photo of the screen shows right now (the shells' outfit photo), drawn as if
    // it stood at the origin, without the nodes put in `leftOut` (its buttons). Null: the
    // screen has nothing to photograph now.
    [[nodiscard]] virtual const Node* photoSubject(std::vector<const Node*>& leftOut) const
    {
        (void)leftOut;
        return nullptr;
    }

protected:
    template <class T>
    friend T* createInitialised();  // the one factory body (core/ref.h)
    Layer() = default;
};

}  // namespace engine
