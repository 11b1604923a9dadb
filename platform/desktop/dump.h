#pragma once
// JSON of the running scene tree, for the runner's `dump` command, and the one-line
// game state for `state`.
#include <string>

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace shell {

// {"frame": .., "screen": .., "size": [w, h], "transition": .., "root": <node>
//  [, "outgoing": <node> while a transition runs]} on one line.
std::string dumpScene(const engine::Director& director);
// One node and its subtree, boxes in the coordinates of `node`'s scene root.
std::string dumpNode(const engine::Node& node);
// "<Screen> <debugState of the screen layer>" (the first child of the running scene, or
// of the incoming scene while a transition runs).
std::string screenState(const engine::Director& director);

}  // namespace shell
