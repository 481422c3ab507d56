#include "widgets/BoldFrame.h"

#include <QGroupBox>
#include <QString>

namespace km391 {

QGroupBox* MakeBoldFrame(QWidget* parent, const QString& caption, const QString& name)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    // A style sheet's font reaches only the widgets its selector names: the frame's contents keep
    // the window's type.
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; }").arg(name));
    return frame;
}

} // namespace km391
