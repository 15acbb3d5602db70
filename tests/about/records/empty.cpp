// A library that is nothing but its version resource, for the About box's tests on Windows.
