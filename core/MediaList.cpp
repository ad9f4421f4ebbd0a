// The duplicate test of a folder expansion uses a hash set of the list's paths in lower case, so
// a folder of tens of thousands of pictures expands in linear time. The shuffle keeps the
// "pick an index among the remaining items, remove it" order exactly, but finds the k-th
// remaining item through a Fenwick tree instead of erasing from the middle of a vector.
#include "core/MediaList.h"

#include "core/FileNames.h"
#include "core/SettingsFile.h"
#include "core/StrUtils.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"

#include <algorithm>
#include <unordered_set>

namespace vantor {

namespace {

// The extension groups a folder brings in, in this order; files of one group by name. A group
// of two patterns (.tif and .tiff) is sorted as one.
const std::vector<std::vector<const char*>>& PictureFolderGroups() {
    // Built once, on the first call.
    static const std::vector<std::vector<const char*>> groups = {
        {"*.jpg"}, {"*.gif"}, {"*.bmp"}, {"*.png"}, {"*.webp"}, {"*.tif", "*.tiff"}};
    return groups;
}

bool RemovePrefix(std::string& item, const std::string& prefix) {
    if (!StartsWith(item, prefix)) return false;
    item.erase(0, prefix.size());
    return true;
}

// Folds only ASCII A to Z.
char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Backtracking match: star keeps the last "*" and resume the text position it started at; on a
// mismatch the star takes one more character and matching restarts after it. "*.jpg" on
// "a.jpg.jpg" first matches ".jpg" at position 1, fails at the end of the pattern, then retries
// until the last ".jpg".
bool WildMatch(const char* p, const char* s) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*p == '*') {
            star = p++;
            resume = s;
        } else if (*p == '?' || (*p && Fold(*p) == Fold(*s))) {
            ++p;
            ++s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    // Trailing stars match an empty rest.
    return *p == '\0';
}

// Finds and removes the k-th (0-based) remaining position; a Fenwick tree over 0/1 flags.
class TRemainingIndex {
  public:
    // Builds the tree in linear time: each leaf counts 1 and each node adds itself into its parent
    // i + lowest set bit of i. For n = 4: tree 1, 2, 1, 4.
    explicit TRemainingIndex(size_t n) : tree_(n + 1, 0) {
        for (size_t i = 1; i <= n; ++i) {
            tree_[i] += 1;
            const size_t parent = i + (i & (~i + 1));
            if (parent <= n) tree_[parent] += tree_[i];
        }
        while (step_ * 2 <= n) step_ *= 2;  // the highest power of two within n
    }
    // k must be below the number of remaining positions. Descending from the highest power of two,
    // pos moves right while the count up to it stays at most k. From the n = 4 tree with k = 2:
    // step 4 skips (4 > 2), step 2 moves (pos 2, k 0), step 1 skips, so the third position
    // (0-based 2) is returned.
    size_t Take(size_t k) {
        size_t pos = 0;
        for (size_t step = step_; step > 0; step /= 2) {
            if (pos + step < tree_.size() && tree_[pos + step] <= k) {
                pos += step;
                k -= tree_[pos];
            }
        }
        // Clears the taken position's flag along its update path so later counts leave it out.
        for (size_t i = pos + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] -= 1;
        return pos;
    }

  private:
    std::vector<size_t> tree_;
    size_t step_ = 1;
};

}  // namespace

bool CheckMediaItem(std::string& item) {
    // "**" becomes "=" before any other test.
    item = ReplaceAll(item, "**", "=");
    if (item.empty()) return false;
    // Addresses are kept without any existence check, after dropping a "(URL) " prefix.
    if (item.find("://") != std::string::npos) {
        RemovePrefix(item, "(URL) ");
        return true;
    }
    // A folder is tried as written, then with "(Favorites) " removed.
    if (item.back() == '/') {
        if (DirectoryExists(item)) return true;
        RemovePrefix(item, "(Favorites) ");
        return DirectoryExists(item);
    }
    // At most one of the two prefixes is removed, and the item keeps the stripped form.
    if (RemovePrefix(item, "(URL) ") || RemovePrefix(item, "(File) ")) return FileExists(item);
    for (const char* prefix : {"(Resource) ", "(External) "})
        if (StartsWith(item, prefix)) return FileExists(item.substr(std::string(prefix).size()));
    if (FileExists(item)) return true;
    const std::string name = ExtractFileName(item);
    // Falls back to the bare file name in the sample folder, then the program folder; item is
    // rewritten to the path found.
    for (const std::string& candidate : {BaseFolder + "sample/" + name, ProgramFolder + name}) {
        if (FileExists(candidate)) {
            item = candidate;
            return true;
        }
    }
    return false;
}

void LoadMediaList(const std::string& section, TMediaList& list,
                   std::vector<TDroppedItem>* dropped) {
    auto drop = [&](const std::string& key, const char* reason) {
        if (dropped) dropped->push_back({section, key, reason});
        TLog::Write("settings: [" + section + "] " + key + " left out: " + reason);
    };
    // Without a store the list is only emptied; the loop has no keys.
    const std::vector<std::string> keys =
        SettingsStore ? SettingsStore->ReadSection(section) : std::vector<std::string>();
    list.clear();
    for (const std::string& key : keys) {
        std::string item = key;
        // Existence is tested before the switch, so a missing item that is also off is reported as
        // "not found".
        if (!CheckMediaItem(item)) {
            drop(key, "not found");
            continue;
        }
        if (!SettingsStore->ReadBool(section, key, true)) {
            drop(key, "switched off");
            continue;
        }
        // Compared by address, so only Settings.PictureList itself expands folders.
        if (&list == &Settings.PictureList && !item.empty() && item.back() == '/' &&
            DirectoryExists(item)) {
            // Dropped only when the folder holds no pictures; a folder whose pictures are all
            // already listed still counts as found.
            if (AddPictureFolder(item, list) == 0) drop(key, "empty folder");
            continue;
        }
        list.push_back(item);
    }
}

size_t AddPictureFolder(const std::string& folder, TMediaList& list) {
    // Lower-case keys, so a path that differs only in case from one already listed, or added
    // earlier from this folder, is left out.
    std::unordered_set<std::string> present;
    present.reserve(list.size() * 2 + 64);
    for (const std::string& item : list) present.insert(LowerCase(item));
    size_t found = 0;
    for (const std::vector<const char*>& group : PictureFolderGroups()) {
        std::vector<std::string> names;
        for (const char* pattern : group)
            for (std::string& name : FindFiles(folder, pattern)) names.push_back(std::move(name));
        // Counted before duplicates are removed.
        found += names.size();
        std::vector<std::pair<std::string, std::string>> sorted;
        sorted.reserve(names.size());
        // Sorted by lower-case name, with the original name breaking ties.
        for (std::string& name : names) sorted.emplace_back(LowerCase(name), std::move(name));
        std::sort(sorted.begin(), sorted.end());
        for (auto& [lower, name] : sorted) {
            std::string path = folder + name;
            if (present.insert(LowerCase(path)).second) list.push_back(std::move(path));
        }
    }
    return found;
}

std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern) {
    std::string dir = folder;
    // ListFiles gets the folder with a trailing "/" whether or not the caller gave one.
    if (dir.empty() || dir.back() != '/') dir += '/';
    std::vector<std::string> names;
    for (std::string& name : ListFiles(dir))
        if (WildMatch(pattern.c_str(), name.c_str())) names.push_back(std::move(name));
    return names;
}

void ShuffleList(TMediaList& list) {
    Randomize();
    DrawPermutation(list);
}

void DrawPermutation(TMediaList& list) {
    TRemainingIndex remaining(list.size());
    TMediaList shuffled;
    shuffled.reserve(list.size());
    for (size_t left = list.size(); left > 0; --left) {
        // Each draw picks the k-th remaining item, so the same draws give the same order as
        // erasing from a vector.
        const size_t k = Rand(static_cast<uint32_t>(left));
        // The original list's strings are moved out; list is replaced whole afterwards.
        shuffled.push_back(std::move(list[remaining.Take(k)]));
    }
    list = std::move(shuffled);
}

void ShuffleMediaLists() {
    // Orders 0 and 1 leave the list as loaded.
    if (Settings.ImageSequence == 2) ShuffleList(Settings.PictureList);
}

std::string PictureKey(const std::string& path) {
    return RemoveChars(ExtractFileName(path), "[]");
}

}  // namespace vantor
