#pragma once
// A main window that keeps only its status line, for the tests of windows that show status-line help
// without the program's main window. While it lives it is MDIForm (the main window before it comes back
// after it), and every sentence ShowStatusHelp writes goes to its record:
//
//     test::StatusLineFrame frame([&](const std::string& text) { line = text; });
//
// It is never shown; its menu commands do nothing and it saves nothing.
#include "widgets/Globals.h"
#include "widgets/MainFrame.h"

#include <functional>
#include <string>
#include <utility>

namespace km391::test {

class StatusLineFrame : public MainFrame {
public:
    explicit StatusLineFrame(std::function<void(const std::string&)> record)
        : m_record(std::move(record)), m_previous(MDIForm)
    {
        MDIForm = this;
    }
    ~StatusLineFrame() override
    {
        if (MDIForm == this)
            MDIForm = m_previous;
    }
    StatusLineFrame(const StatusLineFrame&) = delete;
    StatusLineFrame& operator=(const StatusLineFrame&) = delete;

    void ShowStatusLine(const std::string& sentence) override
    {
        if (m_record)
            m_record(sentence);
    }
    void SetMenuState(MenuState) override {}
    void SetMonitorRunning(bool) override {}
    void ToggleDataDebugMenu() override {}
    void SaveIfChanged() override {}
    bool SaveFileWithDialog(bool) override { return false; }

private:
    std::function<void(const std::string&)> m_record;
    MainFrame* m_previous;
};

} // namespace km391::test
