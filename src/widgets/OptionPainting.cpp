#include "widgets/OptionPainting.h"

#include "widgets/Globals.h"
#include "platform/ProgramColor.h"

#include <QFont>
#include <QPalette>
#include <QRadioButton>

namespace km391 {

void PaintOptionButton(QRadioButton* option, bool highlighted)
{
    const QColor color = highlighted ? ColorFromRGB(HighlightColor) : option->parentWidget()->palette().color(QPalette::WindowText);
    QPalette pal = option->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::ButtonText, color);
    option->setPalette(pal);
    QFont font = option->font();
    font.setBold(highlighted);
    option->setFont(font);
}

} // namespace km391
