/*
 * Writes the scene tree as one line of JSON, and the current screen's name and state as plain
 * text. Small helpers append values to one shared string, and node() calls itself for the
 * children, handing down the transform that carries their coordinates to the root's. Everything is
 * read through const references, so a dump leaves the scene as it was.
 */
#include "platform/desktop/dump.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "engine/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/transitions/transition.h"

namespace shell {

namespace {

// JSON has no way to write infinity or NaN, so both become null. %g keeps six significant digits:
// 0.1 stays 0.1, while 1234567 comes out as 1.23457e+06.
void number(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    out += buffer;
}

void integer(std::string& out, long long value)
{
    out += std::to_string(value);
}

void string(std::string& out, const std::string& text)
{
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Writes two corners, not a corner and a size: a box at 10, 20 that is 30 wide and 40 high gives
// [10, 20, 40, 60].
void rect(std::string& out, const engine::Rect& r)
{
    out += '[';
    number(out, r.minX());
    out += ", ";
    number(out, r.minY());
    out += ", ";
    number(out, r.maxX());
    out += ", ";
    number(out, r.maxY());
    out += ']';
}

void pair(std::string& out, double a, double b)
{
    out += '[';
    number(out, a);
    out += ", ";
    number(out, b);
    out += ']';
}

// `parentToScene` maps the node's parent's coordinates to the scene root's.
void node(std::string& out, const engine::Node& n, const engine::AffineTransform& parentToScene, bool isRoot)
{
    out += "{\"type\": ";
    string(out, n.typeName());
    out += ", \"texture\": ";
    const std::string texture = n.textureName();
    if (texture.empty()) out += "null";
    else string(out, texture);
    out += ", \"pos\": ";
    pair(out, n.position().x, n.position().y);
    out += ", \"scale\": ";
    pair(out, n.scaleX(), n.scaleY());
    out += ", \"rotation\": ";
    number(out, n.rotation());
    out += ", \"opacity\": ";
    integer(out, n.opacity());
    out += ", \"z\": ";
    integer(out, n.localZOrder());
    out += ", \"tag\": ";
    integer(out, n.tag());
    // The key appears only for image menu items; other nodes have no "enabled" at all, which is
    // not the same as false.
    if (const auto* item = dynamic_cast<const engine::MenuItemImage*>(&n))
        out += item->isEnabled() ? ", \"enabled\": true" : ", \"enabled\": false";
    // This box is in the parent's coordinates; "world" below gives the place in the scene.
    const engine::Rect box = n.boundingBox();
    out += ", \"box\": ";
    rect(out, box);

    // The root's box is already in scene coordinates; below it, boxes are carried up
    // through every ancestor's transform (the root's own is the scene's frame).
    const engine::AffineTransform toScene =
        isRoot ? engine::AffineTransform::identity() : parentToScene.concat(n.nodeToParentTransform());
    out += ", \"world\": ";
    if (isRoot) {
        rect(out, box);
    } else {
        const engine::Size& size = n.contentSize();
        // The transform starts from the node's own space, so it is given the content rectangle at
        // 0, 0 and not the box, which already includes the node's transform. If the node shifts x
        // by 10 and its parent doubles x and adds 100, a local 5 becomes 15 and then 130.
        rect(out, toScene.applyToRect(engine::Rect(0, 0, size.width, size.height)));
    }
    out += ", \"actions\": ";
    integer(out, static_cast<long long>(n.numberOfRunningActions()));
    out += ", \"children\": [";
    bool first = true;
    for (const engine::Node* child : n.children()) {
        if (!first) out += ", ";
        first = false;
        // Children get toScene as their parent transform; for the root's children that is the
        // identity, which leaves the root's own transform out.
        node(out, *child, toScene, false);
    }
    out += "]}";
}

}  // namespace

// Whichever node is passed counts as the root, so "world" values are relative to it even when it
// sits deep inside a scene.
std::string dumpNode(const engine::Node& n)
{
    std::string out;
    node(out, n, engine::AffineTransform::identity(), true);
    return out;
}

std::string dumpScene(const engine::Director& director)
{
    const engine::Scene* running = director.runningScene();
    const auto* transition = dynamic_cast<const engine::TransitionScene*>(running);
    // During a transition the running scene is the transition itself, so the tree is taken from
    // the scene it shows; the one being left follows under "outgoing", a key absent at other
    // times.
    const engine::Scene* root = running ? running->shownScene() : nullptr;

    std::string out = "{\"frame\": ";
    out += std::to_string(director.frameCount());
    out += ", \"screen\": ";
    string(out, running ? running->screenName() : std::string());
    out += ", \"size\": ";
    const engine::Size size = director.visibleSize();
    pair(out, size.width, size.height);
    out += transition ? ", \"transition\": true" : ", \"transition\": false";
    out += ", \"root\": ";
    if (root) out += dumpNode(*root);
    else out += "null";
    if (transition) {
        out += ", \"outgoing\": ";
        if (transition->outgoing()) out += dumpNode(*transition->outgoing());
        else out += "null";
    }
    out += '}';
    return out;
}

std::string screenState(const engine::Director& director)
{
    const engine::Scene* running = director.runningScene();
    const engine::Layer* screen = running ? running->screenLayer() : nullptr;
    // A screen is found only through a running scene, so running cannot be null where its name is
    // read.
    std::string out = screen ? running->screenName() : std::string();
    if (out.empty()) out = "none";
    if (screen) {
        // The state follows the name after one space, and a screen with no state gives the name
        // alone. Without a screen layer the whole result is "none".
        const std::string state = screen->debugState();
        if (!state.empty()) out += ' ' + state;
    }
    return out;
}

}  // namespace shell
