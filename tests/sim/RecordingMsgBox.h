#pragma once
// Records the link's boxes instead of showing them; a test can look at the link while a box is up.
#include "shell/CommLinkMsgBox.h"

#include <functional>
#include <string>
#include <vector>

namespace km391::sim {

struct RecordedBox {
    std::string text;
    std::string title;
    CommBoxIcon icon;
};

class RecordingMsgBox final : public CommMessageBox {
public:
    void show(const std::string& text, const std::string& title, CommBoxIcon icon) override
    {
        boxes.push_back({text, title, icon});
        if (onShow)
            onShow(boxes.back());
    }
    std::vector<RecordedBox> boxes;
    std::function<void(const RecordedBox&)> onShow;
};

} // namespace km391::sim
