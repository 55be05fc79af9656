#pragma once
// The program-wide screen cursor (one value for the whole application, like
// the hourglass set over a long step). Kept as an override cursor of Qt.

#include <Qt>

namespace ScreenCursor {

// The cursor in force for the whole application; Qt::ArrowCursor when none is set.
Qt::CursorShape Get();

// Sets the application cursor; Qt::ArrowCursor removes the override.
void Set(Qt::CursorShape shape);

} // namespace ScreenCursor
