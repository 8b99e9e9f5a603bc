// The include directions between the source folders, as data, and a checker that holds a tree of
// sources to them. A folder may include its own headers and those of every folder in a lower
// layer; within a layer only the listed sideways edges are allowed, and never both ways.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct LayerRule {
    std::vector<std::vector<std::string>> layers;  // lowest first
    // Edges between two folders of one layer: {from, to}, from includes to.
    std::vector<std::pair<std::string, std::string>> sideways;
};

// One `#include "folder/..."` line of a source file.
struct IncludeEdge {
    std::string file;  // relative to the source root, e.g. "game/GameScript.cpp"
    int line = 0;      // 1-based
    std::string from;  // the folder holding `file`
    std::string to;    // the folder of the included header
    std::string header;
};

// An edge the rule forbids that the tree still has. An empty `file` covers every include from
// `from` to `to`; otherwise only that file's.
struct LayerException {
    std::string from;
    std::string to;
    std::string file;
    std::string reason;
};

// Every quoted include naming a folder, from the .h and .cpp files under `root`, in path order.
std::vector<IncludeEdge> readIncludes(const std::filesystem::path& root);

// One line per problem, empty when the tree keeps the rule: an edge against the rule with no
// exception ("game/A.cpp:3: game includes units/B.h; game may include engine"), a folder the rule
// does not know, a sideways entry across layers or listed both ways, and an exception that no
// longer matches any include.
std::vector<std::string> checkLayers(const LayerRule& rule, const std::vector<IncludeEdge>& edges,
                                     const std::vector<LayerException>& exceptions);
