#pragma once

// While an exchange runs the screen shows the busy cursor; every operation that would send a
// request first checks that the cursor is the default one, so no request starts inside another.

// True while the busy cursor is shown (an exchange is in progress).
bool IsBusyCursorShown();

// Shows the busy cursor for its lifetime, on every way out of the scope.
class BusyCursorScope
{
public:
    BusyCursorScope();
    ~BusyCursorScope();
    BusyCursorScope(const BusyCursorScope &) = delete;
    BusyCursorScope &operator=(const BusyCursorScope &) = delete;
};
