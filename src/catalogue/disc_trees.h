// The two catalogue trees of the main window: the disc list (one node per
// index file) and the category tree (categories, sub-categories and discs of
// the catalogue file); in both, discs that own mirror copies in the mirror
// colour.
// The Form1 procedures that build, reload, fold and jump live in
// form1_disc_trees.cpp; the rules they follow are here, testable on their own.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/controls/control.h"

namespace platform {
class FileListBox;
class Node;
class TreeView;
}  // namespace platform

namespace catalogue {

// The captions of the expand command, which carry its state.
inline constexpr std::string_view ExpandCaption = "把分类树展开";
inline constexpr std::string_view FoldCaption = "把分类树收合";

// Where a pop-up menu opens, from the point the tree reports (twips).
inline constexpr double PopupOffsetX = 100;
inline constexpr double PopupOffsetY = 800;

// The file names of the index files in "guangpan", listed through the given
// (hidden) file list, which is set back to "c:\" and "*.*" afterwards.
std::vector<std::string> listIndexFiles(platform::FileListBox& files,
                                        std::string_view programFolder);

// The disc name of an index file: its file name less the last four characters.
std::string discNameOfIndexFile(std::string_view fileName);
// The key of a disc or category node: its name and "*".
std::string treeNodeKey(std::string_view name);

// One node of the category tree, in the order it is added.
struct CategoryNodeAdd {
    bool topLevel = false;
    // For a child: the position in the plan of the category line it goes
    // under (the node holding that line's key). A position, not a copy of
    // the key, so that a long category name costs once, not once per disc.
    std::size_t parent = 0;
    std::string key;
    std::string text;
    int image = 0;
};

// The nodes of the category tree for a catalogue text, line by line: a
// category line adds a top-level node, a sub-category line a child of the
// last category line's node, a disc line a child of the node of the nearest
// category line above it of either level. The keys move on whether or not
// the node can later be added, so a node that cannot be added (its key is
// taken, its parent is missing) leaves the following lines filed as they
// would be.
std::vector<CategoryNodeAdd> planCategoryTree(std::string_view catalogueText);

// Adds the planned nodes to the tree, skipping every node that cannot be
// added, then expands every top-level node.
void addCategoryNodes(platform::TreeView& tree, const std::vector<CategoryNodeAdd>& nodes);

class StoreMap;
struct StoreDisc;

// The disc nodes of a tree (disc image) by the disc each means in the store
// map: the one place that finds the node of a disc from a name, in either
// tree ("ABC" of the disc list and "abc" of the category tree are the node of
// the disc filed as "abc" with "ABC.wcd"). Made once for many look-ups.
class DiscNodes {
  public:
    DiscNodes(const platform::TreeView& tree, const StoreMap& map);
    // The first node of the disc; nothing for none.
    platform::Node* of(const StoreDisc* disc) const;
    // The first node of the disc the name means (StoreMap::find); nothing
    // when it means no disc, or several.
    platform::Node* of(std::string_view name) const;

  private:
    const StoreMap& map_;
    std::unordered_map<const StoreDisc*, platform::Node*> nodes_;
};
// DiscNodes(tree, map).of(name), for one look-up.
platform::Node* discNodeOf(const platform::TreeView& tree, const StoreMap& map,
                           std::string_view name);

// Gives the node of the disc the name means, in each tree, the colour.
void colourDiscNode(std::initializer_list<platform::TreeView*> trees, const StoreMap& map,
                    std::string_view name, platform::Color colour);

// Colours the node of every disc a line of the mirror disc list means (the
// store map: each line that StoreMap::find takes for a disc).
void colourMirroredDiscs(platform::TreeView& tree, const StoreMap& map,
                         const std::vector<std::string>& mirrorLines, platform::Color colour);

// Colours the tree's node of every disc a line of the mirror disc list
// (mirror_disc_list.h) means, the list and the store read as they are now
// (the catalogue's text as given, else read); a list missing, or a list or a
// store that cannot be read, colours nothing (the disc list's load tells the
// list).
void colourMirroredDiscs(platform::TreeView& tree, std::string_view programFolder,
                         platform::Color colour,
                         std::optional<std::string_view> catalogueText = std::nullopt);

// The number-plus-Enter jump. An Enter with no digits typed, or only "0",
// is not taken: nothing happens and the digits stay. Otherwise the Enter is
// taken (the digits are dropped) and selects the n-th top-level node, the
// last one when n exceeds their count, none when n is 0 or there are none.
struct DiscJump {
    bool taken = false;
    int position = 0;  // 1-based among the top-level nodes; 0 selects nothing
};
DiscJump decideDiscJump(std::string_view typedDigits, int topLevelCount);

// The top-level nodes of a tree, in order.
std::vector<platform::Node*> topLevelNodes(const platform::TreeView& tree);

}  // namespace catalogue
