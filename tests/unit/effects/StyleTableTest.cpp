// The style table is the one place that says which style is which: these tests hold it to its
// shape (every style once, in order, with its family's function), check that its families agree
// with the styles' names, and that the predicates, the catalogue, the frame composer's routes and
// its choice between changed areas and whole frames follow it.
#include "StyleTestSupport.h"
#include "platform/system/Random.h"
#include "effects/CatalogueProcs.h"
#include "effects/DirectStyles.h"
#include "effects/Effects.h"
#include "effects/FrameChanges.h"
#include "effects/RectangleStyles.h"
#include "effects/RegionStyles.h"
#include "effects/StyleTable.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantor::test {
namespace {

TEST(StyleTable, HoldsEveryStyleOnceInOrderWithItsFamilysFunction) {
    const auto rows = StyleRows();
    ASSERT_EQ(rows.size(), 150u);
    ASSERT_EQ(EffectCount, 150);
    for (size_t i = 0; i < rows.size(); ++i) {
        const TStyleRow& row = rows[i];
        SCOPED_TRACE("style " + std::to_string(row.Number));
        EXPECT_EQ(row.Number, int(i) + 1);
        EXPECT_EQ(FindStyle(row.Number), &row);
        const bool set[] = {
            row.Rectangle != nullptr, row.Bars.Rows != bkNone || row.Bars.Columns != bkNone,
            row.Shape != nullptr,     row.Shred.Rows != skNone || row.Shred.Columns != skNone,
            row.Speckle != nullptr,   row.Direct != nullptr,
            row.Proc != nullptr};
        EXPECT_EQ(std::count(std::begin(set), std::end(set), true), 1);
        switch (row.Family) {
            case TStyleFamily::Rectangle:
                EXPECT_NE(row.Rectangle, nullptr);
                break;
            case TStyleFamily::Bar:
                EXPECT_TRUE(set[1]);
                break;
            case TStyleFamily::Curve:
            case TStyleFamily::Diagonal:
                EXPECT_NE(row.Shape, nullptr);
                break;
            case TStyleFamily::Shred:
                EXPECT_TRUE(set[3]);
                break;
            case TStyleFamily::Speckle:
                EXPECT_NE(row.Speckle, nullptr);
                break;
            case TStyleFamily::Direct:
                EXPECT_NE(row.Direct, nullptr);
                break;
            case TStyleFamily::Catalogue:
                EXPECT_NE(row.Proc, nullptr);
                break;
        }
    }
    for (int style : {-1, 0, 151}) EXPECT_EQ(FindStyle(style), nullptr) << style;
}

// A row filed under the wrong family would draw another style than its name says: every name
// carries a word of its family.
TEST(StyleTable, EveryFamilyMatchesTheNamesOfItsStyles) {
    const std::map<TStyleFamily, std::vector<std::string>> words = {
        {TStyleFamily::Rectangle,
         {"Expand", "Slide", "Reveal", "Unroll", "Build up", "Appear", "Quarters"}},
        {TStyleFamily::Bar, {"Bars", "Criss Cross"}},
        {TStyleFamily::Curve, {"Curved", "Circular"}},
        {TStyleFamily::Diagonal, {"iagonal", "Starburst", "Triangular"}},
        {TStyleFamily::Shred, {"neven shred", "Unven shred"}},
        {TStyleFamily::Speckle, {"Speckle", "squares"}},
        {TStyleFamily::Direct, {"Fade", "Pivot"}},
        {TStyleFamily::Catalogue,
         {"Push", "Blind", "blind", "Rectangular", "Sweep", "Rectangles", "Rotational"}},
    };
    for (const TStyleRow& row : StyleRows()) {
        const std::string name = row.Name;
        bool found = false;
        for (const std::string& word : words.at(row.Family))
            found = found || name.find(word) != std::string::npos;
        EXPECT_TRUE(found) << row.Number << " \"" << name << "\"";
    }
}

TEST(StyleTable, CatalogueAndPredicatesFollowTheTable) {
    const auto& effects = Effects();
    for (const TStyleRow& row : StyleRows()) {
        const int n = row.Number;
        EXPECT_STREQ(effects[size_t(n - 1)].Name, row.Name) << n;
        EXPECT_STREQ(EffectName(n), row.Name) << n;
        EXPECT_EQ(effects[size_t(n - 1)].Proc, row.Proc) << n;
        EXPECT_EQ(CatalogueProc(n), row.Proc) << n;
        const TStyleRoute route = row.Route();
        EXPECT_EQ(IsRectangleStyle(n), route == TStyleRoute::Rectangle) << n;
        EXPECT_EQ(IsRegionStyle(n), route == TStyleRoute::Region) << n;
        EXPECT_EQ(IsDirectStyle(n), route == TStyleRoute::Direct) << n;
    }
}

// The sweeps of the tests are StylesWhere over the table: each route's styles, taken together,
// are every style once, in order.
TEST(StyleTable, SweepsByRouteCoverEveryStyleOnce) {
    std::multiset<int> seen;
    for (TStyleRoute route : {TStyleRoute::Rectangle, TStyleRoute::Region, TStyleRoute::Direct,
                              TStyleRoute::Catalogue}) {
        const std::vector<int> styles =
            StylesWhere([route](const TStyleRow& row) { return row.Route() == route; });
        EXPECT_FALSE(styles.empty());
        EXPECT_TRUE(std::is_sorted(styles.begin(), styles.end()));
        seen.insert(styles.begin(), styles.end());
    }
    std::multiset<int> all;
    for (int n = 1; n <= EffectCount; ++n) all.insert(n);
    EXPECT_EQ(seen, all);
}

// With frame changes on, a family whose frames are sent whole invalidates the whole picture on
// every frame; a region family invalidates nothing when its frame repeats the one before.
TEST(StyleTable, FrameChangesFollowTheFamily) {
    TBitmap oldPic = CodedPicture(40, 24, false), newPic = CodedPicture(40, 24, true);
    const TRect whole{0, 0, 40, 24};
    for (const TStyleRow& row : StyleRows()) {
        if (row.Route() == TStyleRoute::Rectangle) continue;
        SCOPED_TRACE("style " + std::to_string(row.Number));
        TBitmap screen(40, 24);
        TFrameChanges changes;
        std::vector<TRect> invalidated;
        for (int frame = 0; frame < 2; ++frame) {
            invalidated.clear();
            RandSeed(7);
            TFrameComposer composer(screen, oldPic, newPic);
            composer.Style = row.Number;
            composer.Progress = 50;
            composer.Changes = &changes;
            composer.InvalidatePictureRect = [&](const TRect& r) { invalidated.push_back(r); };
            composer.InvalidatePictureRects = [&](const std::vector<TRect>& rects) {
                invalidated.insert(invalidated.end(), rects.begin(), rects.end());
            };
            composer.NewFrame();
        }
        if (row.Traits().WholeFrames)
            EXPECT_EQ(invalidated, std::vector<TRect>{whole});
        else
            EXPECT_TRUE(invalidated.empty());
    }
}

}  // namespace
}  // namespace vantor::test
