#pragma once
// frmScrLineEdit: the screen line editor. It lists every message placed on one display line (the
// line is the dialog's Tag, "1"-"5") and puts each on, or takes it off, the screen the Messages/Screens
// tab previews. Every toggle is written into the document at once and shown in the tab's matrix and
// preview; there is no undo. A click on a message's type, number or text selects it in the tab's
// message list.
#include <QDialog>
#include <QString>

class QPushButton;

namespace km391 {

class FlexGrid;
class MessagesScreensTab;

class frmScrLineEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmScrLineEdit(MessagesScreensTab& tab, QWidget* parent = nullptr);
    ~frmScrLineEdit() override;

    // The display line edited, as decimal text; set by the opener before the dialog is shown.
    QString Tag;

    FlexGrid* grdLineMsgs = nullptr;
    QPushButton* cmdDone = nullptr;

    // Runs each time the dialog becomes active: caption, layout and fill of the grid.
    void Form_Activate();
    void LayoutLineMsgsGrid();
    void FillLineMsgsGrid();
    void grdLineMsgs_MouseUp();

    int Line() const;
    int Screen() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    MessagesScreensTab& m_tab;
};

} // namespace km391
