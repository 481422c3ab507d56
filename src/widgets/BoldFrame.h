#pragma once
// A frame whose caption is bold while the controls it holds keep the type of the window.
//
//     auto* fraOptions = MakeBoldFrame(this, QStringLiteral("Rate Options"), QStringLiteral("fraRateOptions"));
//
// There are two makers because they draw the caption differently, and each window keeps the one it
// was drawn with (making every frame one way moves the captions of the other windows):
// - MakeBoldFrame (a style sheet): what the frame holds needs nothing. Take it for a new window; the
//   HSC dialogs and the scale calculators use it.
// - MakeBoldFontFrame (the frame's font): every control placed in the frame must be given
//   FrameContentFont(frame), or it is drawn bold too. Take it only for a frame of a window whose
//   frames are made with it (the ladder panels and element names, the message editor, the
//   Messages/Screens tab), so that the window's captions all stand alike.
class QFont;
class QGroupBox;
class QString;
class QWidget;

namespace km391 {

// The frame is named name (its object name), a child of parent.
QGroupBox* MakeBoldFrame(QWidget* parent, const QString& caption, const QString& name);

// The same frame made bold through its own font: the style draws its caption where it draws a plain
// frame's (MakeBoldFrame's style sheet sets it a pixel further in, on a band of the window's colour).
// The controls placed in it take the bold type unless they are given FrameContentFont(frame).
QGroupBox* MakeBoldFontFrame(QWidget* parent, const QString& caption, const QString& name);
// The type of the controls inside a MakeBoldFontFrame: the frame's font, not bold, its weight set so
// that the frame's does not reach them.
QFont FrameContentFont(const QWidget* frame);

} // namespace km391
