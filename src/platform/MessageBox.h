#pragma once
// Modal message boxes. Every box of the program goes through MsgBox so that tests can answer it.
#include <QString>

#include <memory>
#include <string>

namespace km391 {

// The style argument is buttons + icon + default button, as one number.
enum MsgBoxStyle : int {
    MsgOkOnly = 0,
    MsgOkCancel = 1,
    MsgAbortRetryIgnore = 2,
    MsgYesNoCancel = 3,
    MsgYesNo = 4,
    MsgRetryCancel = 5,
    MsgCritical = 16,  // the stop icon
    MsgQuestion = 32,
    MsgExclamation = 48,
    MsgInformation = 64,
    MsgDefaultButton1 = 0,
    MsgDefaultButton2 = 256,
    MsgDefaultButton3 = 512,
};

enum class MsgResult : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MsgBoxRequest {
    std::string text;   // Windows-1252; lines end with CR LF or LF
    std::string title;  // MsgBox puts the program's title in an empty one; only MsgBoxUntitled leaves it empty
    int style = MsgOkOnly;
    // A box that names file paths (MsgBoxWithPaths): its text as shown, each path as it is on disk, in any
    // script; text then holds it in Windows-1252, characters without a code as "?". Empty for any other box.
    QString shown = {};

    // What the box shows.
    QString shownText() const;

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
    int defaultButton() const { return (style & 0xF00) >> 8; }  // 0 first, 1 second, 2 third
};

// The answer a box gives when closed with Escape or its close box (Cancel, No or OK by its buttons).
MsgResult EscapeAnswer(int style);
// The button that has the focus when the box opens.
MsgResult DefaultAnswer(int style);

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgResult show(const MsgBoxRequest& request) = 0;
};

// Real boxes over QMessageBox, owned by the active window.
class QtMessageBoxes : public MessageBoxes {
public:
    MsgResult show(const MsgBoxRequest& request) override;
};

// Installs the boxes every MsgBox uses; nullptr restores the real ones.
void SetMessageBoxes(std::shared_ptr<MessageBoxes> boxes);

// Title of every box that names none.
inline constexpr const char* DefaultBoxTitle = "KM391";

MsgResult MsgBox(const std::string& text, int style = MsgOkOnly, const std::string& title = {});
// A box whose text names file paths. Paths are not Windows-1252 texts: the text is built from the
// texts (FromAnsi) and the paths (FromPath, or a QString path) so that every name shows as it is on disk.
MsgResult MsgBoxWithPaths(const QString& text, int style = MsgOkOnly, const std::string& title = {});
// A box whose title bar is left empty on purpose.
MsgResult MsgBoxUntitled(const std::string& text, int style = MsgOkOnly);

} // namespace km391
