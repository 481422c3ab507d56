// The option buttons of the matrix dialogs that a setting takes out of use: they are disabled and
// their captions drawn in the style's greyed text; back in use, they read in their own colours again.
#include "hsc/HscDialogTestSupport.h"

#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmHSCTotBatch.h"

#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace km391 {
namespace {

using GreyOptions = test::HscDialogTest;

// The colour an option's caption is drawn in, as the screen shows it: of the caption's pixels, the
// one furthest from the window's background (the full tone of the type, not an edge softened by
// smoothing).
QColor drawnCaptionColor(QRadioButton* option)
{
    QWidget* window = option->window();
    const QImage picture = window->grab(QRect(option->mapTo(window, QPoint(0, 0)), option->size())).toImage();
    QStyleOptionButton look;
    look.initFrom(option);
    look.text = option->text();
    const QRect caption =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &look, option) & picture.rect();
    const QColor back = window->palette().color(QPalette::Window);
    QColor furthest = back;
    int most = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int distance = std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
                                 std::abs(c.blue() - back.blue());
            if (distance > most) {
                most = distance;
                furthest = c;
            }
        }
    }
    return furthest;
}

// The caption is drawn in expected, give or take the few steps of the type's smoothing.
testing::AssertionResult drawnIn(QRadioButton* option, const QColor& expected)
{
    const QColor drawn = drawnCaptionColor(option);
    const int off = std::max({std::abs(drawn.red() - expected.red()), std::abs(drawn.green() - expected.green()),
                              std::abs(drawn.blue() - expected.blue())});
    if (off <= 12)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << option->text().toStdString() << "\" drawn in "
                                       << drawn.name().toStdString() << ", expected "
                                       << expected.name().toStdString();
}

struct Choice {
    const char* list;   // the list's object name
    const char* entry;
};

struct Case {
    const char* name;
    std::function<void(c3318m200&)> document;
    std::function<QDialog*()> open;
    std::vector<Choice> takeOut;       // the user's choices that take options out of use
    std::set<std::string> greyed;      // the captions of the options out of use then
    std::vector<Choice> bringBack;     // ... and those that bring every option back
};

TEST_F(GreyOptions, OptionsOutOfUseAreDrawnGreyAndComeBackInTheirColours)
{
    // The type of an option in use: the frame's text, black; the edited row's option in the highlight
    // colour. Out of use: the style's greyed text.
    const QColor black(0, 0, 0);
    const QColor greyed = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    ASSERT_GT(greyed.lightness(), 100);
    const std::function<QDialog*()> mainPresets = [this] { return &open<frmHSCMainPresets>(); };
    const std::function<QDialog*()> rate = [this] { return &open<frmHSCRate>(); };
    const std::function<QDialog*()> totBatch = [this] { return &open<frmHSCTotBatch>(); };

    const std::vector<Case> cases{
        {"main presets: Presets Disabled",
         [](c3318m200& d) { d.FinalPreset = 5; },
         mainPresets,
         {{"cboFinalPreset0", "Presets Disabled"}},
         {"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Prewarn"},
         {{"cboFinalPreset0", "P5"}}},
        {"main presets: final preset P2",
         [](c3318m200& d) { d.FinalPreset = 5; },
         mainPresets,
         {{"cboFinalPreset0", "P2"}},
         {"Preset 3", "Preset 4", "Preset 5"},
         {{"cboFinalPreset0", "P5"}}},
        {"main presets: opened with final preset P3",
         [](c3318m200& d) { d.FinalPreset = 3; },
         mainPresets,
         {},
         {"Preset 4", "Preset 5"},
         {{"cboFinalPreset0", "P5"}}},
        {"main presets: opened with presets disabled",
         [](c3318m200& d) { d.FinalPreset = 0; },
         mainPresets,
         {},
         {"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Prewarn"},
         {{"cboFinalPreset0", "P5"}}},
        {"rate: Rate Mode Disabled",
         [](c3318m200& d) { d.RateMode = 1; d.RatePresetEnab = 3; },
         rate,
         {{"cboRate0", "Disabled"}},
         {"Rate High Preset", "Rate Low Preset"},
         {{"cboRate0", "Enabled"}, {"cboRate1", "RL/RH Enabled"}}},
        {"rate: RL Enabled",
         [](c3318m200& d) { d.RateMode = 1; d.RatePresetEnab = 3; },
         rate,
         {{"cboRate1", "RL Enabled"}},
         {"Rate High Preset"},
         {{"cboRate1", "RL/RH Enabled"}}},
        {"rate: RH Enabled",
         [](c3318m200& d) { d.RateMode = 1; d.RatePresetEnab = 3; },
         rate,
         {{"cboRate1", "RH Enabled"}},
         {"Rate Low Preset"},
         {{"cboRate1", "RL/RH Enabled"}}},
        {"totalizer and batch: both modes Disabled",
         [](c3318m200& d) { d.TotalMode = 1; d.TotalPresetEnab = 1; d.BatchMode = 1; d.BatchPresetEnab = 1; },
         totBatch,
         {{"cboTotBat0", "Disabled"}, {"cboTotBat2", "Disabled"}},
         {"Totalizer Preset", "Batch Preset"},
         {{"cboTotBat0", "Follows Main"}, {"cboTotBat1", "Enabled"}, {"cboTotBat2", "Enabled"},
          {"cboTotBat3", "Enabled"}}},
        {"totalizer and batch: Batch Preset Disabled",
         [](c3318m200& d) { d.TotalMode = 1; d.TotalPresetEnab = 1; d.BatchMode = 1; d.BatchPresetEnab = 1; },
         totBatch,
         {{"cboTotBat3", "Disabled"}},
         {"Batch Preset"},
         {{"cboTotBat3", "Enabled"}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.DefaultAll();
        c.document(doc);
        QDialog* d = c.open();
        auto work = [d](const std::vector<Choice>& choices) {
            for (const Choice& choice : choices) {
                auto* list = d->findChild<QComboBox*>(QString::fromLatin1(choice.list));
                ASSERT_NE(list, nullptr) << choice.list;
                choose(list, choice.entry);
            }
            test::settle();
        };
        // Every option: out of use disabled and grey; in use enabled, the edited row's in the highlight
        // colour and bold, the others black.
        auto expectOptions = [&](const std::set<std::string>& out) {
            const QList<QRadioButton*> options = d->findChildren<QRadioButton*>();
            ASSERT_FALSE(options.isEmpty());
            std::set<std::string> seen;
            for (QRadioButton* option : options) {
                const std::string caption = option->text().toStdString();
                SCOPED_TRACE(caption);
                if (out.count(caption) != 0) {
                    seen.insert(caption);
                    EXPECT_FALSE(option->isEnabled());
                    EXPECT_FALSE(option->font().bold());
                    EXPECT_TRUE(drawnIn(option, greyed));
                } else {
                    EXPECT_TRUE(option->isEnabled());
                    EXPECT_EQ(option->font().bold(), option->isChecked());
                    EXPECT_TRUE(drawnIn(option, option->isChecked() ? highlight() : black));
                }
            }
            EXPECT_EQ(seen, out);
        };

        work(c.takeOut);
        expectOptions(c.greyed);
        work(c.bringBack);
        expectOptions({});
    }
}

} // namespace
} // namespace km391
