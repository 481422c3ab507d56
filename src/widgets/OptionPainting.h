#pragma once
// Paints an option button of an option array: the highlight colour and bold, or the window-text
// colour and normal type.
class QRadioButton;

namespace km391 {

void PaintOptionButton(QRadioButton* option, bool highlighted);

} // namespace km391
