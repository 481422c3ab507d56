#pragma once
// What a tab of the document window needs from the window that holds it; the window sets it. Each member
// may stay empty: then the tab is never loading, nothing is brought to the front, every field counts as
// committed, and the page has no window to place its dialogs over.
#include <functional>

namespace km391 {

class DocumentWindowHost;

struct TabHost {
    // True while the window fills its controls: nothing is stored then.
    std::function<bool()> loading;
    // Brings the tab to the front (a refused value keeps the focus in its box on that tab).
    std::function<void()> bringToFront;
    // Commits the field of the window being edited (false: it refused its value and keeps the focus).
    std::function<bool()> commitActiveField;
    // The window as its dialogs see it: they are placed over it, it is their parent, and they pass their
    // answers in its Tag.
    DocumentWindowHost* window = nullptr;

    bool isLoading() const { return loading && loading(); }
    void bringTabToFront() const
    {
        if (bringToFront)
            bringToFront();
    }
    bool commitField() const { return !commitActiveField || commitActiveField(); }
};

} // namespace km391
