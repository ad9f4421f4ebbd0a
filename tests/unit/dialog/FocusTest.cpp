// Keyboard focus in the dialog: Tab into a radio group lands on the group's checked button (its
// first when none is checked), also after the user picked another one; Tab never stops on the
// group's other buttons.
#include "DialogTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <set>

using namespace vantor;
using namespace vantortest;

namespace {

// The widgets that Tab visits from the page's tab bar, once round the window.
std::vector<QWidget*> TabStops(TDistributeConfigForm& form) {
    QWidget* start = form.PageControl1->tabBar();
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops;
    for (int i = 0; i < 100; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(form.focusWidget(), &tab);
        QWidget* now = form.focusWidget();
        if (now == start || now == nullptr) break;
        stops.push_back(now);
    }
    return stops;
}

}  // namespace

TEST_F(DialogTest, TabIntoARadioGroupLandsOnItsCheckedButton) {
    struct Case {
        const char* settings;
        int size, sequence;  // the button Tab must reach in each group
    };
    const Case cases[] = {
        {"[Set]\nImageSize=2\nImageSequence=1\n", 2, 1},
        {"[Set]\nImageSize=1\nImageSequence=0\n", 1, 0},
        {"[Set]\nImageSize=7\nImageSequence=2\n", 0, 2},  // no size button checked: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        auto& f = Open(c.settings);
        const std::vector<QRadioButton*> size = {f.OptimizationRadio, f.OriginalRadio,
                                                 f.StretchRadio};
        const std::vector<QRadioButton*> sequence = {f.NormalizeRadio, f.RandomizeRadio,
                                                     f.IntelliRadio};
        auto expectStops = [&](int sizeStop, int sequenceStop) {
            const std::vector<QWidget*> stops = TabStops(f);
            const std::multiset<QWidget*> visited(stops.begin(), stops.end());
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(visited.count(size[i]), i == sizeStop ? 1u : 0u) << "size " << i;
                EXPECT_EQ(visited.count(sequence[i]), i == sequenceStop ? 1u : 0u)
                    << "sequence " << i;
            }
        };
        expectStops(c.size, c.sequence);
        // The user picks another button; Tab follows the check.
        size[(c.size + 1) % 3]->click();
        sequence[(c.sequence + 2) % 3]->click();
        expectStops((c.size + 1) % 3, (c.sequence + 2) % 3);
    }
}
