#pragma once
// frmElemNames, "Ladder Diagram Element Names": the user's names of the ladder elements, one list per
// element type. A row of the grid is chosen with a click; the name box then edits that row's name, and
// every edit goes into the document at once (there is no cancel). Only the user's edits write, and only
// to the row chosen last: choosing another type or moving the grid's current cell writes nothing.
//
// The type shown first is the letter handed over (the element being edited on the tab), else the type
// shown when the dialog last closed (settings KM391_Config / DisplayFormat / ElemName).
#include <QDialog>

#include <array>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace km391 {

class c3318m200;
class FlexGrid;

class frmElemNames : public QDialog {
    Q_OBJECT
public:
    static constexpr int Types = 16;
    static constexpr int MaxNameLength = 24;

    // letter: the element type to show ("" none).
    frmElemNames(c3318m200& document, const QString& letter, QWidget* parent = nullptr);
    ~frmElemNames() override;

    // The type index the dialog starts with for a handed-over letter and the remembered setting.
    static int StartTypeIndex(const QString& letter, const std::string& remembered);
    // Grid row (1 and up) to element number: I rows 11-14 are I15-I18.
    static int RowElementNumber(int typeIndex, int row);

    int typeIndex() const { return m_type; }
    int LastNameRow = 0;

    void LayoutNameGrid(int index);
    void FillNameGrid(int index);
    void optName_Click(int index);
    void grdName_MouseUp();

    QGroupBox* fraElemNames = nullptr;
    std::array<QRadioButton*, Types> optName{};
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    FlexGrid* grdName = nullptr;
    QPushButton* cmdDone = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void txtName_Edited(const QString& text);
    void setRowLook(int row, bool highlighted);

    c3318m200& m_doc;
    int m_type = 0;
    bool m_saved = false;
};

} // namespace km391
