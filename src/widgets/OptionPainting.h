#pragma once
// Paints an option button of an option array.
class QRadioButton;

namespace km391 {

enum class OptionLook {
    Plain,        // the frame's text colour and normal type
    Highlighted,  // the highlight colour (HighlightColor) and bold
    Grey,         // normal type, disabled: the style's greyed text (a choice not in use)
};

// Plain and Highlighted leave the option's enabled state as it is and give its text their colour in every
// state, disabled too; Grey disables it and gives it the frame's greyed text for the disabled state.
void PaintOptionButton(QRadioButton* option, OptionLook look);

// Highlighted or Plain.
inline void PaintOptionButton(QRadioButton* option, bool highlighted)
{
    PaintOptionButton(option, highlighted ? OptionLook::Highlighted : OptionLook::Plain);
}

} // namespace km391
