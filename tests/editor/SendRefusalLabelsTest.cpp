// The send's refusal of a value the unit cannot take names the field as the window labels it, in the frame and on
// the tab or HSC dialog it names, never by a name of the program's own: each refusal is read back against the
// window it sends the user to.
#include "comm/RecordsCommSettings.h"
#include "comm/RecordsMisc.h"
#include "comm/RecordsPresetActions.h"
#include "document/c3318m200.h"
#include "editor/GeneralPage.h"
#include "editor/HscConfigurationPage.h"
#include "editor/MessagesScreensPage.h"
#include "editor/ParameterSetsPage.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmHSCTotBatch.h"
#include "widgets/Globals.h"
#include "support/TestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km391 {
namespace {

// What names a field: a label beside it ("Baud:"), or the title of the frame that holds nothing but it.
int LabelsNamed(const QWidget& within, const std::string& label)
{
    int found = 0;
    for (const QLabel* caption : within.findChildren<QLabel*>()) {
        QString text = caption->text().trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        found += text.toStdString() == label;
    }
    for (const QGroupBox* frame : within.findChildren<QGroupBox*>())
        found += frame->title().toStdString() == label;
    return found;
}

// The text between `before` and the next `after`, from `from` on; "" when either is missing.
std::string Between(const std::string& text, const std::string& before, const std::string& after,
                    std::size_t from = 0)
{
    const auto start = text.find(before, from);
    if (start == std::string::npos)
        return {};
    const auto end = text.find(after, start + before.size());
    return end == std::string::npos ? std::string() : text.substr(start + before.size(), end - start - before.size());
}

class SendRefusalLabels : public ::testing::Test {
protected:
    SendRefusalLabels()
    {
        CurrentDocument = std::make_shared<c3318m200>();
        CurrentDocument->DefaultAll();
    }
    ~SendRefusalLabels() override { CurrentDocument.reset(); }

    // The window a place sends the user to, and within it the frame the place names ("" for the whole window).
    std::unique_ptr<QWidget> windowOf(const std::string& place, std::string& frame)
    {
        c3318m200& doc = *CurrentDocument;
        frame = Between(place, "in \"", "\"");
        const auto on = [&](std::string_view tab) { return std::string_view(place).ends_with(tab); };
        if (on("on the General tab"))
            return std::make_unique<GeneralPage>(doc);
        if (on("on the Messages/Screens tab"))
            return std::make_unique<MessagesScreensPage>(doc);
        if (on("on the HSC Parameter Sets tab"))
            return std::make_unique<ParameterSetsPage>(doc);
        if (!on("on the HSC Configuration tab"))
            return nullptr;
        // An HSC dialog, named by the tab's button that opens it.
        const HscConfigurationPage tab(doc);
        int buttons = 0;
        for (const QPushButton* button : tab.findChildren<QPushButton*>())
            buttons += button->text().toStdString() == frame;
        EXPECT_EQ(buttons, 1) << "the button \"" << frame << "\" on the HSC Configuration tab";
        const std::string dialog = frame;
        frame.clear();
        if (dialog == "Main Counter")
            return std::make_unique<frmHSCMainCnt>(doc);
        if (dialog == "Main Presets")
            return std::make_unique<frmHSCMainPresets>(doc);
        if (dialog == "Rate")
            return std::make_unique<frmHSCRate>(doc);
        if (dialog == "Totalizer and Batch")
            return std::make_unique<frmHSCTotBatch>(doc);
        return nullptr;
    }

    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
};

TEST_F(SendRefusalLabels, EachNamesTheFieldAsItsWindowLabelsIt)
{
    using Change = std::function<void(c3318m200&)>;
    const std::vector<Change> changes = {
        // the communication settings
        [](c3318m200& d) { d.RS232Baud = 10; }, [](c3318m200& d) { d.RS232Parity = 3; },
        [](c3318m200& d) { d.RS232Handshake = 3; }, [](c3318m200& d) { d.RS232TermChar = 2; },
        [](c3318m200& d) { d.RS485RTUWrite = 3; }, [](c3318m200& d) { d.RS485Baud = 5; },
        [](c3318m200& d) { d.RS485Parity = 3; }, [](c3318m200& d) { d.RS485RTUAddr = "300"; },
        // the unit's other settings
        [](c3318m200& d) { d.CntResolution = 3; }, [](c3318m200& d) { d.CountInputMode = 7; },
        [](c3318m200& d) { d.DispFormat = 9; }, [](c3318m200& d) { d.PgmKeyEnab = 2; },
        [](c3318m200& d) { d.PowerUp = 2; }, [](c3318m200& d) { d.CntResetInput = 8; },
        [](c3318m200& d) { d.AutoRecycle = 2; }, [](c3318m200& d) { d.FinalPreset = 6; },
        [](c3318m200& d) { d.PresetAfterReset = 2; }, [](c3318m200& d) { d.CountDP = 10; },
        [](c3318m200& d) { d.CountScale = "10000"; }, [](c3318m200& d) { d.PresetMax = "99999A"; },
        [](c3318m200& d) { d.RateMode = 2; }, [](c3318m200& d) { d.RatePresetEnab = 5; },
        [](c3318m200& d) { d.RateDP = 5; }, [](c3318m200& d) { d.RateScale = "6.00"; },
        [](c3318m200& d) { d.RateUpdate = "10"; }, [](c3318m200& d) { d.RateZero = "00500"; },
        [](c3318m200& d) { d.Password = "12345"; }, [](c3318m200& d) { d.ViewKeyScroll = 8; },
        [](c3318m200& d) { d.RetainLLCnt = 9; }, [](c3318m200& d) { d.RetainLLTimer = 10; },
        [](c3318m200& d) { d.RetainLLDisplay = 17; }, [](c3318m200& d) { d.RetainLLMemory = 17; },
        [](c3318m200& d) { d.PresetOnPSChange = 2; }, [](c3318m200& d) { d.ParaSetsMaxUsed = 0; },
        [](c3318m200& d) { d.BitOnMsg = "ON"; }, [](c3318m200& d) { d.BitOffMsg = "O\rF"; },
        // the preset actions' modes
        [](c3318m200& d) { d.BatchMode = 2; }, [](c3318m200& d) { d.BatchPresetEnab = 2; },
        [](c3318m200& d) { d.TotalMode = 4; }, [](c3318m200& d) { d.TotalPresetEnab = 9; },
    };
    std::vector<Change> cases = changes;
    for (int entry = 1; entry <= 12; ++entry)  // where each of the parameter sets' values comes from
        cases.push_back([entry](c3318m200& d) { d.SetParaSetSel(entry, 2); });

    for (const Change& change : cases) {
        c3318m200 bad = *CurrentDocument;
        change(bad);
        std::string refusal = EncodeCommSettings(bad).refusal;
        if (refusal.empty())
            refusal = EncodeMisc(bad).refusal;
        if (refusal.empty())
            refusal = EncodePresetActions(bad).refusal;
        SCOPED_TRACE(refusal);
        const std::string label = Between(refusal, "Cannot send \"", "\": it holds ");
        ASSERT_FALSE(label.empty());
        const std::string place = Between(refusal, " Mend it ", ", then send again.");
        std::string frame;
        const std::unique_ptr<QWidget> window = windowOf(place, frame);
        ASSERT_TRUE(window) << "no window for the place \"" << place << "\"";
        if (frame.empty()) {
            EXPECT_EQ(LabelsNamed(*window, label), 1) << "the label \"" << label << "\"";
            continue;
        }
        int frames = 0;
        for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
            if (box->title().toStdString() != frame)
                continue;
            ++frames;
            EXPECT_EQ(LabelsNamed(*box, label), 1) << "the label \"" << label << "\" in the frame \"" << frame << "\"";
        }
        EXPECT_EQ(frames, 1) << "the frame \"" << frame << "\"";
    }
}

} // namespace
} // namespace km391
