#pragma once
// A drag and a box (a modal window): a box that comes while a drag runs ends the drag as cancelled, the text staying
// where it was; and while a box is up, the windows it blocks take no drop (a drag from another program over them is
// refused).
class QObject;

namespace km391 {

// The application-wide filter that does this for every window of the program. Made once, on the first call;
// InstallApplicationFilters (widgets/ApplicationFilters.h) puts it in its place.
QObject* DragBehindABoxFilter();

} // namespace km391
