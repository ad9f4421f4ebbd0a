// The dialog's title, credits, links, banner, readme and footer as the settings describe them,
// and where a click on each link goes (a recorder stands in for the browser and mail program).
#include "DialogTestSupport.h"
#include "UrlRecorder.h"

#include "dialog/LinkLabel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <QPushButton>
#include <QTabWidget>

using namespace vantor;
using namespace vantortest;

namespace {

// Converts to std::string so that EXPECT_EQ compares against plain C-string captions and prints a
// failure readably.
std::string Text(const QString& s) {
    return s.toStdString();
}

}  // namespace

TEST_F(DialogTest, CreditsBecomeWebAndMailLinks) {
    struct Case {
        const char* website;
        const char* email;
        const char* webCaption;
        const char* webOpens;  // what a click on the web label opens ("" nothing)
        const char* authorOpens;
        // The author label's expected y: 51 when neither a web site nor an address is set, 36
        // otherwise.
        int authorTop;
    };
    // 19 characters of prefix plus 120 'p's gives a 139-character address, longer than the caption
    // may show.
    const std::string longSite = "http://example.org/" + std::string(120, 'p');
    const Case cases[] = {
        {"http://example.org/x", "", "example.org/x", "http://example.org/x", "", 36},
        {"HTTP://Example.org/", "", "Example.org/", "HTTP://Example.org/", "", 36},
        {"https://example.org/", "", "https://example.org/", "https://example.org/", "", 36},
        {"http://example.org/", "me@example.org", "example.org/", "http://example.org/",
         "mailto:me@example.org", 36},
        {"", "me@example.org", "me@example.org", "mailto:me@example.org", "", 36},
        {"", "", "", "", "", 51},
        // Only web and mail addresses are opened.
        {"file:///etc/passwd", "", "file:///etc/passwd", "", "", 36},
        {longSite.c_str(), "", "", longSite.c_str(), "", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.website);
        auto& f = Open(std::string("[Set]\nAuthor=Ann Author\nWebsite=") + c.website +
                       "\nScrEmail=" + c.email + "\n");
        // Compares pointers, not text: only the last case stores longSite.c_str() itself, so only
        // it takes the truncated branch.
        if (c.website != longSite.c_str())
            EXPECT_EQ(Text(f.WebsiteLabel->text()), c.webCaption);
        else
            EXPECT_EQ(Text(f.WebsiteLabel->text()), longSite.substr(7, 100));
        EXPECT_EQ(Text(f.AuthorLabel->text()), "Ann Author");
        EXPECT_EQ(f.AuthorLabel->y(), c.authorTop);
        // geometry().right() is the last pixel column, so adding 1 gives the exclusive right edge;
        // both labels must end at x = 476.
        EXPECT_EQ(f.WebsiteLabel->geometry().right() + 1, 476);
        EXPECT_EQ(f.AuthorLabel->geometry().right() + 1, 476);

        // Created after Open, so only the two clicks below are recorded.
        UrlRecorder recorder;
        f.WebsiteLabel->Click();
        f.AuthorLabel->Click();
        QStringList expected;
        // An empty string in the table means the click must open nothing, so it adds no entry.
        if (*c.webOpens) expected << c.webOpens;
        if (*c.authorOpens) expected << c.authorOpens;
        EXPECT_EQ(recorder.opened.join(' ').toLower(), expected.join(' ').toLower());
        // The author's name is a link only with both an address and a web site.
        EXPECT_EQ(f.AuthorLabel->font().underline(), *c.authorOpens != 0);
    }
}

TEST_F(DialogTest, TitleAndTextsAreShownAsPlainText) {
    // The Author bytes are valid UTF-8, but the Website's single high byte is not; both are
    // expected to read back as the same text.
    auto& f = Open("[Set]\nScrName=<b>Sea</b> & Waves\nAuthor=Caf\xC3\xA9\nWebsite=Caf\xE9\n");
    // Tags and the ampersand must appear literally, not as markup or as a mnemonic.
    EXPECT_EQ(Text(f.title_label->text()), "<b>Sea</b> & Waves");
    EXPECT_EQ(f.title_label->textFormat(), Qt::PlainText);
    EXPECT_EQ(f.AuthorLabel->text(), QString::fromUtf8("Caf\xC3\xA9"));   // UTF-8
    EXPECT_EQ(f.WebsiteLabel->text(), QString::fromUtf8("Caf\xC3\xA9"));  // Latin-1
}

TEST_F(DialogTest, FooterShowsUnlessHiddenAndOpensTheBuildersSite) {
    auto& f = Open("[Set]\n");
    EXPECT_TRUE(f._Text2vantor->isVisible());
    EXPECT_TRUE(f._TextWebsite->isVisible());
    EXPECT_EQ(Text(f._Text2vantor->text()), "- Powered by");
    UrlRecorder recorder;
    f._TextWebsite->Click();
    // The footer link opens the builder's fixed site and nothing else.
    EXPECT_EQ(recorder.opened, QStringList{TDistributeConfigForm::BuilderWebsite});

    // Hints come up after 100 ms.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 100);

    // A second dialog from a file with the hide flag set; both footer parts must be hidden.
    auto& hidden = Open("[Set]\nHide2VantorText=1\n");
    EXPECT_FALSE(hidden._Text2vantor->isVisible());
    EXPECT_FALSE(hidden._TextWebsite->isVisible());
}

TEST_F(DialogTest, BannerShowsItsPictureHintAndLink) {
    const std::string picture = std::string(VANTOR_FIXTURES) + "/pictures/tiny.jpg";
    const std::string corrupt = std::string(VANTOR_FIXTURES) + "/pictures/corrupt.jpg";
    const std::string huge = std::string(VANTOR_FIXTURES) + "/pictures/huge.bmp";
    struct Case {
        const char* what;
        std::string settings;
        // onTop: the banner is stacked above the title, which in Qt means it comes later in the
        // parent's children list.
        bool visible, hasPicture, onTop;
    };
    const Case cases[] = {
        {"banner", "Build_UseBanner=1\nBuild_BannerImage=" + picture, true, true, false},
        {"over the title", "Build_UseBanner=1\nBuild_HideTitle=1\nBuild_BannerImage=" + picture,
         true, true, true},
        // A picture that cannot be read still leaves its area, hint and link.
        {"corrupt", "Build_UseBanner=1\nBuild_BannerImage=" + corrupt, true, false, false},
        {"too large", "Build_UseBanner=1\nBuild_BannerImage=" + huge, true, false, false},
        {"switched off", "Build_UseBanner=0\nBuild_BannerImage=" + picture, false, false, false},
        {"missing", "Build_UseBanner=1\nBuild_BannerImage=" + dir.Folder() + "none.jpg", false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hint and link are given in every case, so only the picture settings differ between
        // cases.
        auto& f = Open("[Set]\nBuild_BannerTips=Visit us\nBuild_BannerURL=https://example.org/b\n" +
                       c.settings + "\n");
        EXPECT_EQ(f.BannerImage->isVisible(), c.visible);
        EXPECT_EQ(!f.BannerImage->pixmap().isNull(), c.hasPicture);
        if (c.hasPicture) {
            EXPECT_EQ(f.BannerImage->pixmap().size(), QSize(16, 8));  // tiny.jpg
        }
        const QObjectList& stack = f.children();
        EXPECT_EQ(stack.indexOf(f.BannerImage) > stack.indexOf(f.title_label), c.onTop);
        // A hidden banner has no hint or link to check.
        if (!c.visible) continue;
        EXPECT_EQ(Text(f.BannerImage->toolTip()), "Visit us");
        EXPECT_EQ(f.BannerImage->cursor().shape(), Qt::PointingHandCursor);
        UrlRecorder recorder;
        f.BannerImage->Click();
        EXPECT_EQ(recorder.opened, QStringList{"https://example.org/b"});
    }
    // A banner whose link is a file address is still shown, but a click on it must open nothing.
    auto& f = Open(
        "[Set]\nBuild_UseBanner=1\nBuild_BannerURL=file:///etc/passwd\n"
        "Build_BannerImage=" +
        picture + "\n");
    UrlRecorder recorder;
    f.BannerImage->Click();
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(DialogTest, ReadmeAndTheSettingPagesFollowNoUserSetting) {
    struct Case {
        bool readme;
        bool noUserSetting;
        // Visibility expected for each of the three setting pages, by index.
        bool tabs[3];
        // Expected selected page; it stays 2 even when every page is hidden.
        int current;
    };
    const Case cases[] = {
        {false, false, {true, true, true}, 0},
        {true, false, {true, true, true}, 0},
        {true, true, {false, false, true}, 2},
        {false, true, {false, false, false}, 2},
    };
    // The string ends at "NoUserSetting=" so that each case appends its own "1" or "0".
    const std::string file =
        "[Set]\nImageSize=7\nImageSequence=5\nImageInterval=12\nEffectSpeed2=2\n"
        "BackgroundColor=1234567\nMouseMove=1\nMousePress=0\nPlayMusic=1\nNoUserSetting=";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "readme " << c.readme << " hidden " << c.noUserSetting);
        const std::string builder = dir.Folder() + "builder/";
        // Removed on each pass so that a readme written for an earlier case cannot show up in a
        // later one.
        std::filesystem::remove_all(builder);
        if (c.readme) dir.Write("builder/readme.txt", "Line one\r\nLine two\r\n");
        // The second argument is a setup step, here pointing BaseFolder at the builder folder
        // where the readme is looked for.
        auto& f = Open(file + (c.noUserSetting ? "1\n" : "0\n"), [&] { BaseFolder = builder; });
        EXPECT_EQ(Text(f.memo1->toPlainText()), c.readme ? "Line one\nLine two\n" : "");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(f.PageControl1->isTabVisible(i), c.tabs[i]) << i;
        EXPECT_EQ(f.PageControl1->currentIndex(), c.current);
        // Checks that the current index and the widget it shows agree.
        EXPECT_EQ(f.PageControl1->currentWidget(), f.PageControl1->widget(c.current));

        // Saving happens even when every page is hidden, so the values are checked in each case.
        f._BtnOK->click();
        // The loaded values go back unchanged, also those no control can show.
        for (const auto& [key, value] : {std::pair{"ImageSize", "7"},
                                         {"ImageSequence", "2"},
                                         {"ImageInterval", "12"},
                                         {"EffectSpeed2", "2"},
                                         {"BackgroundColor", "1234567"},
                                         {"MouseMove", "1"},
                                         {"MousePress", "0"},
                                         {"PlayMusic", "0"}})
            EXPECT_EQ(Saved(key), value) << key;
    }
}
