#include "widgets/OptionPainting.h"

#include "widgets/Globals.h"
#include "platform/ProgramColor.h"

#include <QFont>
#include <QPalette>
#include <QRadioButton>

namespace km391 {

void PaintOptionButton(QRadioButton* option, OptionLook look)
{
    const QPalette& frame = option->parentWidget()->palette();
    const bool highlighted = look == OptionLook::Highlighted;
    const QColor color = highlighted ? ColorFromRGB(HighlightColor) : frame.color(QPalette::WindowText);
    QPalette pal = option->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        pal.setColor(QPalette::Active, role, color);
        pal.setColor(QPalette::Inactive, role, color);
        pal.setColor(QPalette::Disabled, role, frame.color(QPalette::Disabled, role));
    }
    option->setPalette(pal);
    QFont font = option->font();
    font.setBold(highlighted);
    option->setFont(font);
    if (look == OptionLook::Grey)
        option->setEnabled(false);
}

} // namespace km391
