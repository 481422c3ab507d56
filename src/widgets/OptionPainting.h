#pragma once
// Paints an option button of an option array.
class QRadioButton;

namespace km391 {

enum class OptionLook {
    Plain,        // the frame's text colour and normal type
    Highlighted,  // the highlight colour (HighlightColor) and bold
    Grey,         // normal type, disabled: the style's greyed text (a choice not in use)
};

// Every look gives the option's text its colour while the option is enabled and the frame's greyed
// text while it is disabled, so a disabled option reads grey whoever disabled it. Plain and
// Highlighted leave the option's enabled state as it is; Grey disables it.
void PaintOptionButton(QRadioButton* option, OptionLook look);

// Highlighted or Plain.
inline void PaintOptionButton(QRadioButton* option, bool highlighted)
{
    PaintOptionButton(option, highlighted ? OptionLook::Highlighted : OptionLook::Plain);
}

} // namespace km391
