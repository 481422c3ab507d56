// What the HSC dialogs' entry fields share with the keyboard: Esc leaves as Done does (there is no
// cancel), the whole text is selected on focus and after Enter, a refused entry keeps the calculator
// closed, and opening and leaving a dialog stores nothing.
#include "hsc/HscDialogTestSupport.h"

#include "base/Regional.h"
#include "hsc/frmHSCInputs.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCMainPresets.h"
#include "hsc/frmHSCOutputs.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmHSCTotBatch.h"
#include "hsc/frmHSC_IO.h"

#include <QPushButton>
#include <QTimer>

#include <functional>

namespace km391 {
namespace {

using test::settle;

class HscEntryKeys : public test::HscDialogTest {
public:
    using test::HscDialogTest::open;

protected:
    HscEntryKeys()
    {
        SetLocaleInfoSource([](std::int32_t) { return std::string("."); });
    }
    ~HscEntryKeys() override { SetLocaleInfoSource({}); }

    // One entry field of a dialog: how to open the dialog and find the field, a value it takes and the
    // member that value is stored as, and a value it refuses.
    struct Field {
        const char* name;
        std::function<QLineEdit*(HscEntryKeys&)> open;
        const char* typed;
        const char* shownAfter;
        std::function<std::string(const c3318m200&)> member;
        const char* stored;
        const char* refused;
    };
    static std::vector<Field> fields()
    {
        return {
            {"Count Scale", [](HscEntryKeys& t) { return t.open<frmHSCMainCnt>().txtCntScale; }, "2.5", "2.50000",
             [](const c3318m200& d) { return d.CountScale; }, "250000", "0"},
            {"Max. Preset", [](HscEntryKeys& t) { return t.open<frmHSCMainPresets>().txtMaxPreset; }, "1234",
             "001234", [](const c3318m200& d) { return d.PresetMax; }, "001234", ""},
            {"Rate Scale", [](HscEntryKeys& t) { return t.open<frmHSCRate>().txtRate[0]; }, "60", "60.00",
             [](const c3318m200& d) { return d.RateScale; }, "60.00", "10000"},
            {"Rate Update", [](HscEntryKeys& t) { return t.open<frmHSCRate>().txtRate[1]; }, "5", "05.0",
             [](const c3318m200& d) { return d.RateUpdate; }, "050", "0"},
            {"Rate Zero", [](HscEntryKeys& t) { return t.open<frmHSCRate>().txtRate[2]; }, "5", "005.0",
             [](const c3318m200& d) { return d.RateZero; }, "0050", "0"},
            {"Control Output Timeout", [](HscEntryKeys& t) { return enabledOutput(t, 0); }, "5", "05.00",
             [](const c3318m200& d) { return d.OutputTime(1); }, "0500", "0"},
            {"Analog Output On Value", [](HscEntryKeys& t) { return enabledOutput(t, 2); }, "42", "042",
             [](const c3318m200& d) { return d.AOOnValue(1); }, "042", "101"},
        };
    }
    static QLineEdit* enabledOutput(HscEntryKeys& t, int field)
    {
        t.doc.SetOutputEnab(1, 1);
        t.doc.SetAOMode(1, 1);
        return t.open<frmHSCOutputs>().txtOut[static_cast<std::size_t>(field)];
    }
    static void escape(QLineEdit* field)
    {
        QTest::keyClick(field, Qt::Key_Escape);
        settle();
    }
};

TEST_F(HscEntryKeys, EscLeavesAsDoneDoesWithTheFieldCheckedAndStoredFirst)
{
    for (const Field& f : fields()) {
        for (const bool enter : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (enter ? " with Enter" : " without Enter"));
            doc.DefaultAll();
            QLineEdit* field = f.open(*this);
            if (enter)
                typeAndEnter(field, f.typed);
            else
                typeInto(field, f.typed);
            escape(field);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(f.member(doc), f.stored);
            EXPECT_TRUE(sandbox.boxes->shown.empty());
        }
    }
}

TEST_F(HscEntryKeys, EscWithARefusedEntryShowsTheBoxOnceAndKeepsTheDialogOpen)
{
    for (const Field& f : fields()) {
        SCOPED_TRACE(f.name);
        doc.DefaultAll();
        QLineEdit* field = f.open(*this);
        const c3318m200 before = doc;
        sandbox.boxes->shown.clear();
        typeInto(field, f.refused);
        escape(field);
        ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
        EXPECT_EQ(sandbox.boxes->shown[0].title, "Entry Error");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(field->hasFocus());
        EXPECT_TRUE(doc == before);
        // Corrected, the next Esc leaves with the value.
        typeInto(field, f.typed);
        escape(field);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(f.member(doc), f.stored);
        EXPECT_EQ(sandbox.boxes->shown.size(), 1u);
    }
}

// The fields whose value other controls of their dialog follow: Enter checks and completes the text but
// stores nothing; the value is stored once the focus has left the field.
TEST_F(HscEntryKeys, EnterCompletesAFieldButOnlyLeavingStoresIt)
{
    const std::vector<Field> cases = {
        {"Count Scale", [](HscEntryKeys& t) { return t.open<frmHSCMainCnt>().txtCntScale; }, "3", "3.00000",
         [](const c3318m200& d) { return d.CountScale; }, "300000", ""},
        {"Max. Preset", [](HscEntryKeys& t) { return t.open<frmHSCMainPresets>().txtMaxPreset; }, "1234", "001234",
         [](const c3318m200& d) { return d.PresetMax; }, "001234", ""},
        {"Rate Scale", [](HscEntryKeys& t) { return t.open<frmHSCRate>().txtRate[0]; }, "5", "5.000",
         [](const c3318m200& d) { return d.RateScale; }, "5.000", ""},
        {"Rate Update", [](HscEntryKeys& t) { return t.open<frmHSCRate>().txtRate[1]; }, "2", "02.0",
         [](const c3318m200& d) { return d.RateUpdate; }, "020", ""},
        {"Rate Zero", [](HscEntryKeys& t) { return t.open<frmHSCRate>().txtRate[2]; }, "7", "007.0",
         [](const c3318m200& d) { return d.RateZero; }, "0070", ""},
    };
    for (const Field& f : cases) {
        SCOPED_TRACE(f.name);
        doc.DefaultAll();
        const std::string before = f.member(doc);
        ASSERT_NE(before, f.stored);
        QLineEdit* field = f.open(*this);
        typeAndEnter(field, f.typed);
        EXPECT_EQ(ToAnsi(field->text()), f.shownAfter);
        EXPECT_EQ(f.member(doc), before);
        EXPECT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(f.member(doc), f.stored);
        EXPECT_TRUE(sandbox.boxes->shown.empty());
    }
}

TEST_F(HscEntryKeys, AfterEnterOrOnGettingTheFocusTheNextDigitReplacesTheText)
{
    for (const Field& f : fields()) {
        SCOPED_TRACE(f.name);
        doc.DefaultAll();
        QLineEdit* field = f.open(*this);
        typeAndEnter(field, f.typed);
        EXPECT_EQ(ToAnsi(field->text()), f.shownAfter);
        EXPECT_EQ(field->selectedText(), field->text());
        QTest::keyClick(field, Qt::Key_7);
        EXPECT_EQ(ToAnsi(field->text()), "7");

        // Away with Tab, then back by a click: the whole text is selected again.
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
        ASSERT_FALSE(field->hasFocus());
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(field->selectedText(), field->text());
        QTest::keyClick(field, Qt::Key_8);
        EXPECT_EQ(ToAnsi(field->text()), "8");
        // A click into the field that has the focus places the caret.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        EXPECT_FALSE(field->hasSelectedText());
    }
}

// Closed with the main window as the program ends, a dialog goes without its check or box.
TEST_F(HscEntryKeys, ClosingFromOutsideNeedsNoAcceptedEntry)
{
    auto& d = open<frmHSCMainCnt>();
    typeInto(d.txtCntScale, "0");
    d.close();
    settle();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_EQ(doc.CountScale, "100000");
}

// A press on a calculator button while the scale field holds a refused text: the box once, no calculator.
TEST_F(HscEntryKeys, ARefusedScaleKeepsItsCalculatorClosed)
{
    struct Case {
        const char* name;
        std::function<std::pair<QLineEdit*, QPushButton*>(HscEntryKeys&)> open;
        const char* refused;
    };
    const std::vector<Case> cases = {
        {"Count Scale",
         [](HscEntryKeys& t) {
             auto& d = t.open<frmHSCMainCnt>();
             return std::make_pair(d.txtCntScale, d.cmdScaleCalc);
         },
         "0"},
        {"Rate Scale",
         [](HscEntryKeys& t) {
             auto& d = t.open<frmHSCRate>();
             return std::make_pair(d.txtRate[0], d.cmdScaleCalc);
         },
         "10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.DefaultAll();
        auto [field, button] = c.open(*this);
        sandbox.boxes->shown.clear();
        typeInto(field, c.refused);
        bool calculatorOpened = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != dialog.get()) {
                calculatorOpened = true;
                modal->close();
            }
        });
        watch.start(20);
        // The button would open its calculator, modally, from the click: once the press and release are handled
        // and what they posted has run, the calculator has opened (and been closed by the watch) or never will.
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        watch.stop();
        EXPECT_FALSE(calculatorOpened);
        EXPECT_EQ(sandbox.boxes->shown.size(), 1u);
        EXPECT_TRUE(field->hasFocus());
    }
}

// A document with values the dialogs cannot show in their own form: opening each dialog and leaving it,
// by Done or by Esc, writes nothing.
TEST_F(HscEntryKeys, OpeningAndLeavingADialogKeepsTheDocumentAsItWas)
{
    const auto damage = [](c3318m200& d) {
        d.DefaultAll();
        d.CountScale = "1x";
        d.PresetMax = "zz";
        d.RateScale = "abc";
        d.RateUpdate = "9";
        d.RateZero = "x";
        d.SetOutputTime(1, "zz");
        d.SetAOMode(1, 1);
        d.SetAOFullScale(1, "zz");
        d.SetAOOnValue(1, "q");
    };
    const std::vector<std::pair<const char*, std::function<QDialog&(HscEntryKeys&)>>> dialogs = {
        {"Inputs", [](HscEntryKeys& t) -> QDialog& { return t.open<frmHSCInputs>(); }},
        {"Main Counter", [](HscEntryKeys& t) -> QDialog& { return t.open<frmHSCMainCnt>(); }},
        {"Main Presets", [](HscEntryKeys& t) -> QDialog& { return t.open<frmHSCMainPresets>(); }},
        {"Totalizer/Batch", [](HscEntryKeys& t) -> QDialog& { return t.open<frmHSCTotBatch>(); }},
        {"Rate", [](HscEntryKeys& t) -> QDialog& { return t.open<frmHSCRate>(); }},
        {"Output Mode", [](HscEntryKeys& t) -> QDialog& { return t.open<frmHSCOutputs>(); }},
        {"I/O", [](HscEntryKeys& t) -> QDialog& { return t.open<frmHSC_IO>(); }},
    };
    for (const auto& [name, openDialog] : dialogs) {
        for (const bool byEsc : {false, true}) {
            SCOPED_TRACE(std::string(name) + (byEsc ? " left by Esc" : " left by Done"));
            damage(doc);
            const std::string before = doc.FileText();
            QDialog& d = openDialog(*this);
            // Through every field with Tab, as a careless user does, then out.
            for (int i = 0; i < 12; ++i) {
                if (QWidget* focus = QApplication::focusWidget())
                    QTest::keyClick(focus, Qt::Key_Tab);
                settle();
            }
            if (byEsc)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdDone")), Qt::LeftButton);
            settle();
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(doc.FileText(), before);
            EXPECT_TRUE(sandbox.boxes->shown.empty());
        }
    }
}

} // namespace
} // namespace km391
