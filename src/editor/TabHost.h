#pragma once
// What a tab of the document window needs from the window that holds it. Each member may stay empty:
// then the tab is never loading and nothing is brought to the front.
#include <functional>

namespace km391 {

struct TabHost {
    // True while the window fills its controls: nothing is stored then.
    std::function<bool()> loading;
    // Brings the tab to the front (a refused value keeps the focus in its box on that tab).
    std::function<void()> bringToFront;

    bool isLoading() const { return loading && loading(); }
    void bringTabToFront() const
    {
        if (bringToFront)
            bringToFront();
    }
};

} // namespace km391
