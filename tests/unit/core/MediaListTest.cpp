// Media lists: every item form of the item check, the folder expansion order and its duplicate
// test (on the fixture folder), switches, the reasons for dropped entries, and the shuffle.
#include "CoreFixture.h"
#include "core/SaverUtils.h"

#include <algorithm>
#include <set>

using namespace vantor;
using vantortest::CoreTest;

namespace {

// Both fixture paths end in "/", which is the form the media lists treat as a folder entry.
const std::string FixtureFolder = std::string(VANTOR_FIXTURES) + "/settings/folder/";
const std::string FixtureFolder2 = std::string(VANTOR_FIXTURES) + "/settings/folder2/";

// Builds a builder folder holding sample/sample.jpg and registers it under the VantorPro key. It
// adds a media folder and a program folder prog holding beside.jpg, then locates the settings of
// prog/Saver.
class MediaListTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        dir.Write("builder/sample/sample.jpg", "");
        dir.Write("media/a=b.jpg", "");
        dir.Write("media/pic.jpg", "");
        dir.Write("prog/beside.jpg", "");
        SetBuilderFolder("VantorPro", dir.Folder() + "builder");
        LocateSettings(dir.Folder() + "prog/Saver");
        // If the registry entry was not taken up, BaseFolder is wrong and every lookup below would
        // test the wrong folder.
        ASSERT_EQ(BaseFolder, dir.Folder() + "builder/");
    }
    std::string Media() const { return dir.Folder() + "media/"; }
};

// CheckMediaItem rewrites the item in place and returns whether it can be used. "**" becomes "=".
// The (URL), (Favorites) and (File) prefixes are stripped, while (Resource) and (External) are
// kept. URLs pass without a check. A bare or unfound name is looked up as BaseFolder + "sample/"
// and then beside the program. For example, "/elsewhere/sample.jpg" ends as the builder's sample.
TEST_F(MediaListTest, CheckMediaItemHandlesEveryForm) {
    const std::string m = Media();
    struct Row {
        std::string item;
        bool usable;
        std::string rewritten;
    };
    const Row rows[] = {
        {"", false, ""},
        {m + "a**b.jpg", true, m + "a=b.jpg"},
        {"(URL) http://example.invalid/x.jpg", true, "http://example.invalid/x.jpg"},
        {"ftp://host/**x", true, "ftp://host/=x"},
        {m, true, m},
        {"(Favorites) " + m, true, m},
        {"(Favorites) " + m + "none/", false, m + "none/"},
        {m + "pic.jpg/", false, m + "pic.jpg/"},
        {"(URL) " + m + "pic.jpg", true, m + "pic.jpg"},
        {"(File) " + m + "pic.jpg", true, m + "pic.jpg"},
        {"(File) " + m + "none.jpg", false, m + "none.jpg"},
        {"(Resource) " + m + "pic.jpg", true, "(Resource) " + m + "pic.jpg"},
        {"(External) " + m + "none.jpg", false, "(External) " + m + "none.jpg"},
        {"(file) " + m + "pic.jpg", false,
         "(file) " + m + "pic.jpg"},  // prefixes are case-sensitive
        {m + "pic.jpg", true, m + "pic.jpg"},
        {m, true, m},
        {"sample.jpg", true, BaseFolder + "sample/sample.jpg"},
        {"/elsewhere/sample.jpg", true, BaseFolder + "sample/sample.jpg"},
        {"beside.jpg", true, ProgramFolder + "beside.jpg"},
        {"C:\\pics\\beside.jpg", false, "C:\\pics\\beside.jpg"},  // "\" is no delimiter here
        {"nowhere.jpg", false, "nowhere.jpg"},
    };
    // The item is copied because CheckMediaItem changes its argument, and the changed text is
    // compared as well.
    for (const Row& r : rows) {
        std::string item = r.item;
        EXPECT_EQ(CheckMediaItem(item), r.usable) << r.item;
        EXPECT_EQ(item, r.rewritten) << r.item;
    }
}

// A folder entry expands to its JPEG files, then GIF, then BMP, with extensions matched without
// regard to case. Within each group the expected order ignores case: ".hidden.jpg", "[1]sea.jpg",
// "A.jpg", "b.jpg", "c.JPG".
TEST_F(MediaListTest, AFolderGivesJpegThenGifThenBmpEachInNameOrder) {
    dir.Write("prog/Saver.002", "[Pictures]\n" + FixtureFolder + "=1\n");
    Relocate(dir.Folder() + "prog/Saver");
    LoadMediaList("Pictures", Settings.PictureList);
    const std::string f = FixtureFolder;
    EXPECT_EQ(Settings.PictureList,
              (TMediaList{f + ".hidden.jpg", f + "[1]sea.jpg", f + "A.jpg", f + "b.jpg",
                          f + "c.JPG", f + "m.GIF", f + "z.gif", f + "k.bmp"}));
}

// PNG, WebP and TIFF follow as three more groups, and .tif and .tiff sort together in one group.
// The .svg, .jpeg and .wmf files are not collected from a folder.
TEST_F(MediaListTest, AFolderBringsPngWebpAndTiffAfterTheOlderGroups) {
    for (const char* name : {"t.png", "A.PNG", "w.webp", "c.tiff", "B.TIF", "a.tif", "z.jpg",
                             "y.bmp", "x.gif", "v.svg", "u.jpeg", "s.wmf"})
        dir.Write(std::string("pics/") + name, "");
    const std::string f = dir.Folder() + "pics/";
    dir.Write("prog/Saver.002", "[Pictures]\n" + f + "=1\n");
    Relocate(dir.Folder() + "prog/Saver");
    LoadMediaList("Pictures", Settings.PictureList);
    EXPECT_EQ(Settings.PictureList,
              (TMediaList{f + "z.jpg", f + "x.gif", f + "y.bmp", f + "A.PNG", f + "t.png",
                          f + "w.webp", f + "a.tif", f + "B.TIF", f + "c.tiff"}));
}

// Keys are taken in file order. "=1", "=yes" and a key with no value all switch an entry on, while
// "=0" switches it off. A file already added through its folder is not added again by a later
// folder, but a single file entry is appended once more. The Music folder entry stays one
// unexpanded item.
TEST_F(MediaListTest, ListsKeepKeyOrderSwitchesAndTheDuplicateRules) {
    const std::string f = FixtureFolder, g = FixtureFolder2, m = Media();
    dir.Write("empty/keep.txt", "");
    dir.Write("prog/Saver.002", "[Pictures]\n" + g + "d.jpg=1\n" + f + "=1\n" + f + "=1\n" + g +
                                    "\n" + f + "b.jpg=1\n" + m + "pic.jpg=0\n" + m +
                                    "a**b.jpg=yes\nmissing.jpg=1\n" + dir.Folder() + "empty/=1\n" +
                                    "[Music]\n" + m + "=1\n" + m + "pic.jpg\n");
    Relocate(dir.Folder() + "prog/Saver");
    std::vector<TDroppedItem> dropped;
    LoadMediaList("Pictures", Settings.PictureList, &dropped);
    LoadMediaList("Music", Settings.MusicList, &dropped);
    // d.jpg stands once although folder2 lists it again; the folder listed twice adds nothing
    // the second time; a single file after its folder is appended again.
    TMediaList expected{g + "d.jpg", f + ".hidden.jpg", f + "[1]sea.jpg", f + "A.jpg",
                        f + "b.jpg", f + "c.JPG",       f + "m.GIF",      f + "z.gif",
                        f + "k.bmp", g + "b.jpg",       f + "b.jpg",      m + "a=b.jpg"};
    EXPECT_EQ(Settings.PictureList, expected);
    EXPECT_EQ(Settings.MusicList, (TMediaList{m, m + "pic.jpg"}));
    // Duplicates are skipped silently: only the switched-off, missing and empty-folder entries are
    // reported, in key order.
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[0].key, m + "pic.jpg");
    EXPECT_EQ(dropped[0].reason, "switched off");
    EXPECT_EQ(dropped[1].key, "missing.jpg");
    EXPECT_EQ(dropped[1].reason, "not found");
    EXPECT_EQ(dropped[2].reason, "empty folder");
    EXPECT_EQ(dropped[2].section, "Pictures");
}

// A section absent from the file must clear the list, not keep its stale contents.
TEST_F(MediaListTest, AMissingSectionGivesAnEmptyList) {
    Settings.MusicList = {"stale"};
    LoadMediaList("Music", Settings.MusicList);
    EXPECT_TRUE(Settings.MusicList.empty());
}

// Patterns use * and ?, match case-insensitively, and return bare names without subfolders. A
// folder path works with or without its trailing slash, and a missing folder gives an empty
// result.
TEST_F(MediaListTest, FindFilesMatchesWithoutRegardToCaseAndLeavesOutFolders) {
    // The test sorts the results, so the order in which FindFiles returns them is not part of what
    // it checks.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::string noSlash = FixtureFolder.substr(0, FixtureFolder.size() - 1);
    EXPECT_EQ(sorted(FindFiles(noSlash, "*.jpg")),
              (std::vector<std::string>{".hidden.jpg", "A.jpg", "[1]sea.jpg", "b.jpg", "c.JPG"}));
    EXPECT_EQ(sorted(FindFiles(FixtureFolder, "?.GIF")),
              (std::vector<std::string>{"m.GIF", "z.gif"}));
    EXPECT_EQ(FindFiles(FixtureFolder, "*").size(), 9u);
    EXPECT_TRUE(FindFiles(dir.Folder() + "nothing/", "*").empty());
}

// With the same seed, DrawPermutation must draw Rand exactly as the plain draw-and-erase loop does
// and give the identical order. The seeds include 0 and the largest 32-bit value.
TEST(MediaList, DrawPermutationMovesARandomRemainingItemEachTime) {
    TMediaList items;
    for (int i = 0; i < 500; ++i) items.push_back(std::to_string(i));
    for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        // The plain form of the algorithm: draw an index among the remaining, erase it.
        RandSeed(seed);
        TMediaList remaining = items, expected;
        while (!remaining.empty()) {
            const size_t k = Rand(static_cast<uint32_t>(remaining.size()));
            expected.push_back(remaining[k]);
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
        }
        RandSeed(seed);
        TMediaList shuffled = items;
        DrawPermutation(shuffled);
        EXPECT_EQ(shuffled, expected) << seed;
    }
}

// Only ImageSequence 2 shuffles the pictures, and the music list is never shuffled here. The
// multiset check shows the shuffle keeps every item exactly once. With 200 items, an unchanged
// order after shuffling is not a realistic outcome.
TEST_F(MediaListTest, ShufflesThePictureListOnlyForSequenceTwo) {
    TMediaList pictures;
    for (int i = 0; i < 200; ++i) pictures.push_back("p" + std::to_string(i));
    Settings.PictureList = pictures;
    Settings.MusicList = pictures;
    Settings.ImageSequence = 1;
    ShuffleMediaLists();
    EXPECT_EQ(Settings.PictureList, pictures);
    Settings.ImageSequence = 2;
    ShuffleMediaLists();
    EXPECT_NE(Settings.PictureList, pictures);
    EXPECT_EQ(std::multiset<std::string>(Settings.PictureList.begin(), Settings.PictureList.end()),
              std::multiset<std::string>(pictures.begin(), pictures.end()));
    EXPECT_EQ(Settings.MusicList, pictures);
    TMediaList empty;
    ShuffleList(empty);
    EXPECT_TRUE(empty.empty());
}

// PictureKey keeps only the file name and removes every '[' and ']', so a path ending in "/" gives
// an empty key. ExtractFileName keeps the brackets.
TEST(MediaList, PictureKeyDropsFolderAndBrackets) {
    const std::pair<const char*, const char*> rows[] = {{"/pics/[1]sea.jpg", "1sea.jpg"},
                                                        {"/p[x]/a]b[.jpg", "ab.jpg"},
                                                        {"plain.gif", "plain.gif"},
                                                        {"/pics/", ""}};
    for (const auto& [path, key] : rows) EXPECT_EQ(PictureKey(path), key) << path;
    EXPECT_EQ(ExtractFileName("/pics/[1]sea.jpg"), "[1]sea.jpg");  // the captions key
}

}  // namespace
