#pragma once
// The "HSC Configuration" tab: the buttons that open the HSC dialogs.
#include "editor/DocumentPage.h"

namespace km391 {

class HscConfigurationPage : public DocumentPage {
    Q_OBJECT
public:
    explicit HscConfigurationPage(frm3318m200& window, QWidget* parent = nullptr);

};

} // namespace km391
