#pragma once
// What the HSC dialog tests share: a factory document, the sandbox (settings in memory, scripted
// boxes), the status line, and the user's ways of working a dialog (lists by keyboard, check boxes
// and options by mouse, typing into a field and leaving it).
#include "document/c3318m200.h"
#include "widgets/FlexGrid.h"
#include "platform/Ansi.h"
#include "widgets/Globals.h"
#include "support/ListKeys.h"
#include "support/StatusLineFrame.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace km391::test {

class HscDialogTest : public ::testing::Test {
protected:
    HscDialogTest()
    {
        doc.DefaultAll();
        HighlightColor = RGBColor(0, 160, 0);
    }
    ~HscDialogTest() override
    {
        dialog.reset();
    }

    // Builds the dialog for doc (filled while hidden) and shows it, as ShowDialogAt does.
    template <class Dialog>
    Dialog& open()
    {
        dialog.reset();
        auto* created = new Dialog(doc);
        dialog.reset(created);
        EXPECT_TRUE(test::ShowActive(created));
        return *created;
    }
    // Builds the dialog without showing it.
    template <class Dialog>
    Dialog& build()
    {
        dialog.reset();
        auto* created = new Dialog(doc);
        dialog.reset(created);
        return *created;
    }

    std::string setting(const std::string& key) const
    {
        return sandbox.memory->get("KM391_Config", "DisplayFormat", key, "<none>");
    }
    void saveSetting(const std::string& key, const std::string& value)
    {
        sandbox.memory->save("KM391_Config", "DisplayFormat", key, value);
    }

    // Chooses the list entry `entry` with the keyboard, as a user does on a closed drop-down list.
    static void choose(QComboBox* list, const char* entry)
    {
        ASSERT_TRUE(list->isEnabled()) << entry;
        ASSERT_TRUE(ChooseByKeys(list, entry)) << entry;
    }
    static std::string shown(const QComboBox* list) { return ToAnsi(list->currentText()); }
    static std::vector<std::string> entries(const QComboBox* list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(ToAnsi(list->itemText(i)));
        return items;
    }
    static void click(QRadioButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    static void tick(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Types text into the emptied field as the user does.
    static void typeInto(QLineEdit* field, const char* text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    // ... and moves the focus on with Tab.
    static void typeAndLeave(QLineEdit* field, const char* text)
    {
        typeInto(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
    }
    // ... and presses Enter.
    static void typeAndEnter(QLineEdit* field, const char* text)
    {
        typeInto(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Types into field and leaves it: exactly one "Entry Error" box with message, and the focus
    // stays in the field.
    void expectRefusedOnLeaving(QLineEdit* field, const char* typed, const std::string& message)
    {
        sandbox.boxes->shown.clear();
        typeAndLeave(field, typed);
        ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
        EXPECT_EQ(sandbox.boxes->shown[0].title, "Entry Error");
        EXPECT_EQ(sandbox.boxes->shown[0].text, message);
        EXPECT_TRUE(field->hasFocus());
    }
    // Every data cell of a grid, row by row.
    static std::vector<std::string> cells(const FlexGrid& grid)
    {
        std::vector<std::string> texts;
        for (int row = grid.fixedRows(); row < grid.rows(); ++row)
            for (int col = grid.fixedCols(); col < grid.cols(); ++col)
                texts.push_back(grid.text(row, col));
        return texts;
    }
    static QColor highlight() { return ColorFromRGB(HighlightColor); }
    static QColor grayBack() { return ColorFromRGB(GrayCellBackColor); }
    static QColor grayFore() { return ColorFromRGB(GrayCellForeColor); }

    PlatformSandbox sandbox{PlatformSandbox::Store::Memory};
    c3318m200 doc;
    std::unique_ptr<QDialog> dialog;
    std::string statusLine;
    StatusLineFrame statusFrame{[this](const std::string& text) { statusLine = text; }};
};

} // namespace km391::test
