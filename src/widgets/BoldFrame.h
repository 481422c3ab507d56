#pragma once
// A frame whose caption is bold while the controls it holds keep the type of the window.
//
//     auto* fraOptions = MakeBoldFrame(this, QStringLiteral("Rate Options"), QStringLiteral("fraRateOptions"));
class QGroupBox;
class QString;
class QWidget;

namespace km391 {

// The frame is named name (its object name), a child of parent.
QGroupBox* MakeBoldFrame(QWidget* parent, const QString& caption, const QString& name);

} // namespace km391
