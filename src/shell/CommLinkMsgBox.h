#pragma once
// The boxes of the serial link. A small seam of the link's own until the platform's message-box
// interface is in place; tests record the boxes instead of showing them.
#include <string>

class QWidget;

namespace km391 {

enum class CommBoxIcon { Exclamation, Information };

class CommMessageBox {
public:
    virtual ~CommMessageBox() = default;
    // A modal box with an OK button.
    virtual void show(const std::string& text, const std::string& title, CommBoxIcon icon) = 0;
};

// Shows the boxes as real modal message boxes over the active window.
class QtCommMessageBox final : public CommMessageBox {
public:
    void show(const std::string& text, const std::string& title, CommBoxIcon icon) override;
};

} // namespace km391
