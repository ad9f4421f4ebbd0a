// Media lists: the "Pictures" and "Music" sections of the settings file turned into ordered
// lists of paths. Each key is an item (a file, a folder ending with "/", an address, or a path
// behind one of the builder's prefixes), its value a switch; items that are switched off or
// cannot be found are dropped, and a picture folder expands into its pictures.
#pragma once

#include "core/SaverSetting.h"

#include <string>
#include <vector>

namespace vantor {

// Why an entry of a section did not make it into its list.
struct TDroppedItem {
    std::string section;
    std::string key;
    std::string reason;  // "not found", "switched off" or "empty folder"
};

// Rewrites an item in place to its usable form; true when it is usable.
bool CheckMediaItem(std::string& item);

// Empties `list` and fills it from the section's keys, in file order. The picture list (and
// only it, `Settings.PictureList`) expands folder items. When `dropped` is given, every key
// that was left out is recorded there with its reason.
void LoadMediaList(const std::string& section, TMediaList& list,
                   std::vector<TDroppedItem>* dropped = nullptr);

// Appends the pictures of a folder (ending with "/"): its .jpg files, then .gif, .bmp, .png,
// .webp and .tif/.tiff, each group sorted by name without regard to case, leaving out paths the
// list already holds.
// Returns the number of picture files the folder holds (added or not).
size_t AddPictureFolder(const std::string& folder, TMediaList& list);

// The names of the files in a folder that match a pattern ("*" and "?" wildcards, compared
// without regard to case), in the order the file system lists them; folders are left out.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);

// Reseeds the random source from the clock and puts the list in a random order.
void ShuffleList(TMediaList& list);

// Puts the list in a random order drawn from the shared source as it stands (no reseeding):
// an index among the remaining items is drawn, that item moves to the new list, and so on.
void DrawPermutation(TMediaList& list);

// Shuffles the picture list once when the picture order asks for it (ImageSequence 2).
void ShuffleMediaLists();

// The key of a picture's entry in the "effects" section: its file name without "[" and "]".
std::string PictureKey(const std::string& path);

}  // namespace vantor
