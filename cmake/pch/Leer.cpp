// The host of a precompiled header (cmake/Pch.cmake); it has no code.
int TrambelPchHost() { return 0; }
