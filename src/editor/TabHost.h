#pragma once
// What a tab of the document window needs from the window that holds it. Each member may stay empty:
// then the tab is never loading, nothing is brought to the front and the help goes to ShowStatusHelp.
#include <functional>
#include <string>

namespace km391 {

struct TabHost {
    // True while the window fills its controls: nothing is stored then.
    std::function<bool()> loading;
    // Brings the tab to the front (a refused value keeps the focus in its box on that tab).
    std::function<void()> bringToFront;
    // The status-line help of the focused control (id, text).
    std::function<void(int, const std::string&)> statusHelp;

    bool isLoading() const { return loading && loading(); }
    void bringTabToFront() const
    {
        if (bringToFront)
            bringToFront();
    }
    void showHelp(int id, const std::string& text) const;
};

} // namespace km391
