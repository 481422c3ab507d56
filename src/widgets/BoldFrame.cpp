#include "widgets/BoldFrame.h"

#include <QFont>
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

QGroupBox* MakeBoldFontFrame(QWidget* parent, const QString& caption, const QString& name)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    QFont bold = parent->font();
    bold.setBold(true);
    frame->setFont(bold);
    return frame;
}

QFont FrameContentFont(const QWidget* frame)
{
    QFont plain = frame->font();
    plain.setBold(false);
    return plain;
}

} // namespace km391
